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
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "ZW_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content")
endfunction()

# zw_include_check()
# Registers the include_layers test: every project header a file includes must belong to the
# file's own target or to a target it links, and the includes between folders may neither run
# up the layers of cmake/include-layers.txt nor make a circle (scripts/check-includes). Call once, after every
# folder has been added. Writes include-map.txt, one line per target of the build:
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
