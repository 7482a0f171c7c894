# The programs that users run. Each finds the library's files in a folder beside itself.

include(GNUInstallDirs)
set(LUMARET_INSTALL_FOLDER ${CMAKE_INSTALL_LIBEXECDIR}/lumaret)
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Library DESTINATION ${LUMARET_INSTALL_FOLDER})

# lumaret_presentation(NAME [STREAM file DEPENDS targets...])
# Makes the program NAME, with a link to it at the top of the build folder. It shows the project in STREAM, a zlib
# stream around a project stream that the targets write. Without one it asks for a project file.
function(lumaret_presentation name)
    cmake_parse_arguments(ARG "" "STREAM" "DEPENDS" ${ARGN})
    add_executable(${name} ${PROJECT_SOURCE_DIR}/Source/Application/Program/Main.cpp)
    target_link_libraries(${name} PRIVATE Application AuthoredFiles)
    target_precompile_headers(${name} REUSE_FROM StandardHeaders)
    add_dependencies(${name} LibraryFiles)
    file(CREATE_LINK bin/${name} ${PROJECT_BINARY_DIR}/${name} SYMBOLIC)

    if(ARG_STREAM)
        set(root ${CMAKE_CURRENT_BINARY_DIR}/${name}-files)
        add_custom_command(OUTPUT ${root}/Projects/Startup.bin
                           COMMAND ${CMAKE_COMMAND} -E copy ${ARG_STREAM} ${root}/Projects/Startup.bin
                           DEPENDS ${ARG_STREAM} ${ARG_DEPENDS} VERBATIM)
        lumaret_file_table(${name}-project ROOT ${root} FILES Projects/Startup.bin)
        target_link_libraries(${name} PRIVATE ${name}-project)
    endif()

    file(RELATIVE_PATH installed /${CMAKE_INSTALL_BINDIR} /${LUMARET_INSTALL_FOLDER}/${name})
    file(CREATE_LINK ${installed} ${CMAKE_CURRENT_BINARY_DIR}/${name}.link SYMBOLIC)
    install(TARGETS ${name} DESTINATION ${LUMARET_INSTALL_FOLDER})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}.link DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${name})
endfunction()
