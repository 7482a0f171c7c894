# The few words that every folder's CMakeLists.txt is written in.

set(LUMARET_EMPTY_SOURCE ${PROJECT_BINARY_DIR}/Empty.cpp)
file(CONFIGURE OUTPUT ${LUMARET_EMPTY_SOURCE} CONTENT "")

# The precompiled headers hold no header of ours, so they are built once.
set(LUMARET_STANDARD_HEADERS
    algorithm array atomic bit cassert charconv chrono cmath condition_variable cstdint cstring deque functional
    limits list map memory mutex numbers numeric optional ranges set source_location span string string_view thread
    unordered_map unordered_set utility variant vector)
list(TRANSFORM LUMARET_STANDARD_HEADERS REPLACE "(.+)" "<\\1>")
add_library(StandardHeaders STATIC ${LUMARET_EMPTY_SOURCE})
target_precompile_headers(StandardHeaders PRIVATE ${LUMARET_STANDARD_HEADERS})
add_library(TestHeaders STATIC ${LUMARET_EMPTY_SOURCE})
target_link_libraries(TestHeaders PRIVATE GTest::gmock)
target_precompile_headers(TestHeaders PRIVATE ${LUMARET_STANDARD_HEADERS} <filesystem> <gtest/gtest.h> <gmock/gmock.h>)

# Enters every folder below this one, at any depth, that has a CMakeLists.txt.
function(lumaret_subfolders)
    set(root ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${root}/*/CMakeLists.txt)
    list(TRANSFORM lists REPLACE "CMakeLists.txt$" "")
    list(SORT lists)
    foreach(folder IN LISTS lists)
        string(REGEX REPLACE "/$" "" folder ${folder})
        add_subdirectory(${folder})
    endforeach()
endfunction()

# Adds this folder's .cpp files to TARGET as one translation unit, which builds several times faster than one a file.
function(lumaret_sources target)
    file(GLOB files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} *.cpp)
    list(TRANSFORM files REPLACE "(.+)" "#include \"\\1\"\n")
    list(JOIN files "" content)
    lumaret_folder_name(${PROJECT_SOURCE_DIR} name)
    set(unit ${PROJECT_BINARY_DIR}/Units/${name}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "${content}")
    target_sources(${target} PRIVATE ${unit})
endfunction()

# This folder's path below ROOT with dots for slashes, as in "Core.IO".
function(lumaret_folder_name root result)
    file(RELATIVE_PATH path ${root} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "." name ${path})
    set(${result} ${name} PARENT_SCOPE)
endfunction()

# lumaret_library(NAME [LINK ours...] [USE theirs...])
# A library that folders fill with lumaret_sources. The headers of what it USEs reach no further than itself.
function(lumaret_library name)
    cmake_parse_arguments(ARG "" "" "LINK;USE" ${ARGN})
    add_library(${name} STATIC ${LUMARET_EMPTY_SOURCE})
    target_link_libraries(${name} PUBLIC ${ARG_LINK} PRIVATE ${ARG_USE})
    target_precompile_headers(${name} REUSE_FROM StandardHeaders)
endfunction()

# lumaret_program(NAME LINK libraries... [HEADERS precompiled])
# A program made of this folder's files.
function(lumaret_program name)
    cmake_parse_arguments(ARG "" "HEADERS" "LINK" HEADERS StandardHeaders ${ARGN})
    add_executable(${name})
    lumaret_sources(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LINK})
    target_precompile_headers(${name} REUSE_FROM ${ARG_HEADERS})
endfunction()

# lumaret_test_support(NAME LINK libraries...)
# A library of test fixtures and builders made of this folder's files.
function(lumaret_test_support name)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    add_library(${name} STATIC)
    lumaret_sources(${name})
    target_link_libraries(${name} PUBLIC ${ARG_LINK} GTest::gmock)
    target_precompile_headers(${name} REUSE_FROM TestHeaders)
endfunction()

# lumaret_tests(LABEL label LINK libraries... [DISPLAY] [GRAPHICS] [SHARDS count] [DEPENDS targets...])
# This folder's tests as one program: Tests/Core/IO makes Core.IO.Tests. DISPLAY runs it under an X server of its
# own, GRAPHICS says that it uses OpenGL; both keep it from the thread sanitizer. SHARDS splits a slow program's run.
function(lumaret_tests)
    cmake_parse_arguments(ARG "DISPLAY;GRAPHICS" "LABEL;SHARDS" "LINK;DEPENDS" ${ARGN})
    lumaret_folder_name(${PROJECT_SOURCE_DIR}/Tests folder)
    set(name ${folder}.Tests)
    lumaret_program(${name} LINK ${ARG_LINK} TestSupport AuthoredFiles HEADERS TestHeaders)
    if(ARG_DEPENDS)
        add_dependencies(${name} ${ARG_DEPENDS})
    endif()
    add_dependencies(TestPrograms ${name})

    set(labels ${ARG_LABEL})
    set(launcher)
    if(ARG_DISPLAY)
        set(launcher ${PROJECT_SOURCE_DIR}/Scripts/with-display.sh)
    endif()
    if(ARG_DISPLAY OR ARG_GRAPHICS)
        list(APPEND labels desktop)
    else()
        add_dependencies(HeadlessTests ${name})
    endif()

    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    foreach(shard RANGE 1 ${ARG_SHARDS})
        math(EXPR index "${shard} - 1")
        set(test ${folder})
        if(ARG_SHARDS GREATER 1)
            set(test ${folder}/${shard})
        endif()
        add_test(NAME ${test} COMMAND ${launcher} $<TARGET_FILE:${name}> --gtest_brief=1)
        # The sanitizer guesses the bounds of a loaded library's thread-local block from its address. Now and then it
        # guesses wrongly, and the leak check crashes at exit.
        set(environment GTEST_TOTAL_SHARDS=${ARG_SHARDS} GTEST_SHARD_INDEX=${index}
                        ASAN_OPTIONS=intercept_tls_get_addr=0
                        LSAN_OPTIONS=print_suppressions=0:suppressions=${PROJECT_SOURCE_DIR}/Tests/Support/leaks.supp)
        set_tests_properties(${test} PROPERTIES LABELS "${labels}" TIMEOUT 900 ENVIRONMENT "${environment}")
    endforeach()
endfunction()

# lumaret_benchmarks(LINK libraries...)
# This folder's benchmarks as one program: Benchmarks/Core makes Core.Benchmarks.
function(lumaret_benchmarks)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    lumaret_folder_name(${PROJECT_SOURCE_DIR}/Benchmarks folder)
    lumaret_program(${folder}.Benchmarks LINK ${ARG_LINK} BenchmarkSupport AuthoredFiles)
    add_dependencies(Benchmarks ${folder}.Benchmarks)
    set_property(GLOBAL APPEND PROPERTY LUMARET_BENCHMARKS ${folder}.Benchmarks)
endfunction()

add_custom_target(HeadlessTests)
add_custom_target(TestPrograms)
add_custom_target(Benchmarks)
