# Build speed. Each library and test executable compiles its sources in unity batches (one
# translation unit per ZW_UNITY_BATCH sources, so the headers are read once a batch) and reuses
# one precompiled header of the heavy library headers: zw_pch for the code, zw_pch_tests (the
# same plus GoogleTest) for the test executables. scripts/build adds the compiler cache. Turn
# both off to see that every file includes what it uses.
option(ZW_UNITY "Compile each target's sources in unity batches" ON)
set(ZW_UNITY_BATCH 16 CACHE STRING "Sources per unity translation unit")
option(ZW_PCH "Reuse the shared precompiled headers of the heavy library headers" ON)

set(ZW_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <functional> <limits> <map> <memory> <optional>
    <string> <string_view> <utility> <vector>
    <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/geometric.hpp> <glm/gtc/quaternion.hpp>
    <nlohmann/json.hpp>)

# zw_pch_hosts(): the two targets that compile the shared precompiled headers. Their compile
# definitions are those every user has (GLM_ENABLE_EXPERIMENTAL comes from engine_base; the
# test executables' from zw_tests), since a precompiled header only serves a compile whose
# macros match; -Winvalid-pch with -Werror fails any compile that could not use it.
function(zw_pch_hosts)
    if(NOT ZW_PCH)
        return()
    endif()
    set(host_source ${PROJECT_BINARY_DIR}/zw_pch_host.cpp)
    file(CONFIGURE OUTPUT ${host_source} CONTENT "// Compiles a shared precompiled header.\n")
    add_library(zw_pch STATIC ${host_source})
    target_link_libraries(zw_pch PRIVATE glm::glm nlohmann_json::nlohmann_json)
    target_compile_definitions(zw_pch PRIVATE GLM_ENABLE_EXPERIMENTAL)
    target_precompile_headers(zw_pch PRIVATE ${ZW_PCH_HEADERS})

    if(ZW_WEB)
        return()
    endif()
    add_library(zw_pch_tests STATIC ${host_source})
    target_link_libraries(zw_pch_tests PRIVATE glm::glm nlohmann_json::nlohmann_json GTest::gtest
        GTest::gmock)
    target_compile_definitions(zw_pch_tests PRIVATE GLM_ENABLE_EXPERIMENTAL
        ZW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZW_BINARY_DIR="${PROJECT_BINARY_DIR}")
    target_precompile_headers(zw_pch_tests PRIVATE ${ZW_PCH_HEADERS}
        <filesystem> <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# zw_speed(<target> [TESTS]): unity batches and the shared precompiled header for a target
# whose sources are compiled here (zw_module and zw_tests call it; a target made by hand does).
function(zw_speed target)
    cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
    if(ZW_UNITY)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON
            UNITY_BUILD_BATCH_SIZE ${ZW_UNITY_BATCH})
        # A target of several folders (content) makes a batch of each folder: the files of one
        # folder are written together and keep their file-local names apart.
        get_target_property(sources ${target} SOURCES)
        set(folders "")
        foreach(source IN LISTS sources)
            cmake_path(GET source PARENT_PATH folder)
            list(APPEND folders ${folder})
        endforeach()
        list(REMOVE_DUPLICATES folders)
        list(LENGTH folders folder_count)
        if(folder_count GREATER 1)
            set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
            foreach(source IN LISTS sources)
                cmake_path(GET source PARENT_PATH folder)
                cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
                string(REPLACE "/" "_" group ${folder})
                set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                    PROPERTIES UNITY_GROUP ${group})
            endforeach()
        endif()
        # A unity batch includes the sources, so GCC takes a class of a source that holds a
        # member of an anonymous-namespace type for one defined in a header, which it is not.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
    if(ZW_PCH)
        if(ARG_TESTS)
            target_precompile_headers(${target} REUSE_FROM zw_pch_tests)
        else()
            target_precompile_headers(${target} REUSE_FROM zw_pch)
        endif()
    endif()
endfunction()

# zw_module(<target> DIR <folder> [DEPS <targets...>])
# One library per folder: every .cpp in the folder is compiled in; a folder with
# headers only becomes an INTERFACE target. Include paths are rooted at the
# project, so code includes "engine/scene/SceneObject.h".
function(zw_module target)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
        zw_speed(${target})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
    # A header-only folder has no sources to tell the include check what it owns.
    set_property(TARGET ${target} APPEND PROPERTY ZW_DIRS ${ARG_DIR})
endfunction()

# zw_tests(<target> DIR <folder> [DEPS <targets...>])
# One GoogleTest executable per tested folder; skipped while the folder has no tests.
function(zw_tests target)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
        ZW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZW_BINARY_DIR="${PROJECT_BINARY_DIR}")
    zw_speed(${target} TESTS)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "ZW_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
endfunction()

# zw_include_check()
# Registers the include_layers test: every project header a file includes must belong to the
# file's own target or to a target it links, and the includes between folders may neither run
# up the layers of cmake/include-layers.txt nor make a circle (scripts/check-includes). Call
# once, after every folder has been added. Writes include-map.txt, one line per target of the build:
#   <target> TAB <folders it owns> TAB <LINK_LIBRARIES> TAB <INTERFACE_LINK_LIBRARIES>
# A target owns the folders of its .cpp sources and those in its ZW_DIRS property; a ZW_DIRS
# entry ending in "/**" owns the folder and everything below it.
function(zw_include_check)
    set(targets "")
    set(pending ${PROJECT_SOURCE_DIR})
    while(pending)
        list(POP_FRONT pending dir)
        get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        get_property(below DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list(APPEND targets ${here})
        list(APPEND pending ${below})
    endwhile()

    set(map "")
    foreach(target IN LISTS targets)
        get_target_property(dirs ${target} ZW_DIRS)
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        get_target_property(links ${target} LINK_LIBRARIES)
        get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
        foreach(property IN ITEMS dirs sources links interface)
            if(NOT ${property})
                set(${property} "")
            endif()
        endforeach()
        foreach(source IN LISTS sources)
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
            cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${source} NORMALIZE in_project)
            cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${source} NORMALIZE in_build)
            if(in_project AND NOT in_build)
                cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
                cmake_path(GET source PARENT_PATH folder)
                list(APPEND dirs ${folder})
            endif()
        endforeach()
        list(REMOVE_DUPLICATES dirs)
        string(APPEND map "${target}\t${dirs}\t${links}\t${interface}\n")
    endforeach()
    file(WRITE ${PROJECT_BINARY_DIR}/include-map.txt "${map}")

    add_test(NAME include_layers
        COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-includes ${PROJECT_SOURCE_DIR}
            ${PROJECT_BINARY_DIR}/include-map.txt ${PROJECT_SOURCE_DIR}/cmake/include-exceptions.txt
            ${PROJECT_SOURCE_DIR}/cmake/include-layers.txt)
endfunction()
