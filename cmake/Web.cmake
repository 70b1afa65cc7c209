# The browser build (scripts/build-web): Emscripten's toolchain, with SDL2, Bullet and SQLite
# built by scripts/setup-web into ZW_WEB_DEPS, and the header-only libraries copied there from
# Debian's packages. The same targets as the desktop's find_package calls give.
set(ZW_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH
    "Install prefix of the browser build's libraries (scripts/setup-web)")
if(NOT EXISTS "${ZW_WEB_DEPS}/lib/libSDL2.a")
    message(FATAL_ERROR "no browser libraries in ${ZW_WEB_DEPS}: run scripts/setup-web first")
endif()

# zw_web_library(<target> [INCLUDES <dirs...>] [LIBS <archives...>])
function(zw_web_library target)
    cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
    add_library(${target} INTERFACE IMPORTED)
    set(includes "${ZW_WEB_DEPS}/include")
    foreach(dir IN LISTS ARG_INCLUDES)
        list(APPEND includes "${ZW_WEB_DEPS}/include/${dir}")
    endforeach()
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}")
    foreach(lib IN LISTS ARG_LIBS)
        set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES
            "${ZW_WEB_DEPS}/lib/lib${lib}.a")
    endforeach()
endfunction()

zw_web_library(glm::glm)
zw_web_library(nlohmann_json::nlohmann_json)
zw_web_library(PkgConfig::STB INCLUDES stb)
zw_web_library(SQLite::SQLite3 LIBS sqlite3)
zw_web_library(SDL2::SDL2 INCLUDES SDL2 LIBS SDL2)
# WebGL2 is the GLES 3.0 path; Emscripten's own headers and library give its functions.
zw_web_library(PkgConfig::EPOXY)
set(BULLET_INCLUDE_DIRS "${ZW_WEB_DEPS}/include/bullet")
set(BULLET_LIBRARIES "${ZW_WEB_DEPS}/lib/libBulletDynamics.a"
    "${ZW_WEB_DEPS}/lib/libBulletCollision.a" "${ZW_WEB_DEPS}/lib/libLinearMath.a")

# Emscripten's standard library has no floating <charconv>.
add_compile_definitions(ZW_NO_FLOAT_CHARCONV)
# The store's and the game's error paths catch exceptions, which Emscripten leaves out unless
# asked; one thread, as in every build.
add_compile_options(-fexceptions)
# libc++ 13 has coroutines only as <experimental/coroutine> (engine/routines), which clang 14
# calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2)
# SDL2's sound and event code calls these helpers of Emscripten's JavaScript library, which the
# port of SDL2 would have asked for (ours is built from Debian's source package).
# The list is read from a file, since its names begin with a dollar sign.
add_link_options("-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web-library-funcs.json")

# The compiles call clang as em++ would for these options, read once here from em++ -v (the
# target, the sysroot, Emscripten's defines and code generation options): em++ is a Python
# program whose start costs about 3 s of CPU per file. em++ still links.
set(zw_probe "${CMAKE_BINARY_DIR}/web-compile-probe.cpp")
file(WRITE "${zw_probe}" "int probe;\n")
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -v -fexceptions -c "${zw_probe}" -o "${zw_probe}.o"
    ERROR_VARIABLE zw_said OUTPUT_QUIET RESULT_VARIABLE zw_probed)
string(REGEX MATCH "\"[^\"\n]*clang[^\"\n]*\" -target [^\n]*" zw_clang "${zw_said}")
string(REPLACE "\"" "" zw_clang "${zw_clang}")
string(REPLACE " -v -fexceptions -c ${zw_probe} -o ${zw_probe}.o" "" zw_clang "${zw_clang}")
if(NOT zw_probed EQUAL 0 OR zw_clang STREQUAL "" OR zw_clang MATCHES "web-compile-probe")
    message(FATAL_ERROR "could not read em++'s compile command from em++ -v:\n${zw_said}")
endif()
file(WRITE "${CMAKE_BINARY_DIR}/web-compile.txt" "${zw_clang}\n")
set(CMAKE_CXX_COMPILER_LAUNCHER "${PROJECT_SOURCE_DIR}/cmake/web-compile"
    "${CMAKE_BINARY_DIR}/web-compile.txt")

# zw_web_node(<target>): a build of <target> for Node.js, reading and writing the machine's
# files directly (content, data folder, dumps), for headless runs.
function(zw_web_node target)
    target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node
        "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/cmake/web-node-pre.js")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
        ${PROJECT_SOURCE_DIR}/cmake/web-node-pre.js)
endfunction()

# zw_web_page(<target>): a build of <target> for a browser page: WebGL2 through SDL2, the
# content's data files and fonts packed beside it (<target>.data, loaded before main).
function(zw_web_page target)
    # The page keeps the data folder in IndexedDB (web/page.js mounts IDBFS there).
    target_link_options(${target} PRIVATE -sENVIRONMENT=web -lidbfs.js
        "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/cmake/web-page-pre.js"
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content/data@/content/data"
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content/fonts@/content/fonts")
    file(GLOB packed CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/data/*
        ${PROJECT_SOURCE_DIR}/content/fonts/*)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
        ${PROJECT_SOURCE_DIR}/cmake/web-page-pre.js ${packed})
endfunction()
