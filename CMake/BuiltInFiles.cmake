# Compiles files into a program. Linking a table is enough for Core::BuiltInFiles to find its files.

set(LUMARET_RESOURCE_COMPILER ${PROJECT_SOURCE_DIR}/Tools/Resources/compile_resources.py)

# lumaret_file_table(NAME ROOT folder FILES names...)
# Makes the object library NAME of the FILES, each named by its path below ROOT. A picture "X.svg" enters as "X.png",
# a shader with its includes resolved, and the phrase files "Texts/English/*.txt" joined as "Texts/English.qvl".
function(lumaret_file_table name)
    cmake_parse_arguments(ARG "" "ROOT" "FILES" ${ARGN})
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${name})
    list(TRANSFORM ARG_FILES PREPEND ${ARG_ROOT}/ OUTPUT_VARIABLE paths)
    add_custom_command(
        OUTPUT ${folder}/Table.cpp
        COMMAND ${PYTHON} ${LUMARET_RESOURCE_COMPILER} ${RSVG_CONVERT} ${ARG_ROOT} ${folder} ${ARG_FILES}
        DEPENDS ${LUMARET_RESOURCE_COMPILER} ${paths}
        COMMENT "Compiling the built-in files ${name}"
        VERBATIM)
    add_library(${name} OBJECT ${folder}/Table.cpp)
endfunction()

# lumaret_generated_resources(NAME GENERATOR program FILES names...)
# Runs the program with a folder as its one argument, and makes the table NAME of the FILES that it writes there.
function(lumaret_generated_resources name)
    cmake_parse_arguments(ARG "" "GENERATOR" "FILES" ${ARGN})
    set(root ${CMAKE_CURRENT_BINARY_DIR}/Generated)
    list(TRANSFORM ARG_FILES PREPEND ${root}/ OUTPUT_VARIABLE paths)
    list(TRANSFORM paths REPLACE "/[^/]*$" "" OUTPUT_VARIABLE folders)
    list(REMOVE_DUPLICATES folders)
    file(MAKE_DIRECTORY ${folders})
    add_custom_command(OUTPUT ${paths} COMMAND ${ARG_GENERATOR} ${root} DEPENDS ${ARG_GENERATOR}
                       COMMENT "Generating ${name}" VERBATIM)
    lumaret_file_table(${name}Table ROOT ${root} FILES ${ARG_FILES})

    # Unlike an object library, this hands its objects on through the libraries that link it.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE $<TARGET_OBJECTS:${name}Table> Core)
    add_dependencies(${name} ${name}Table)
endfunction()
