set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Thin archives only name their objects, so changing one folder does not copy a whole layer.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

add_compile_options(
    -Wall -Wextra -Werror -Wno-missing-field-initializers
    -ffp-contract=off # Stored and hashed floats are bit-exact.
    -fPIC # Qt asks for it, and all targets share the precompiled headers.
    -ffunction-sections -fdata-sections -pipe
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 raises these wrongly inside the standard library once it optimises.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                        -Wno-stringop-overread -Wno-use-after-free -Wno-free-nonheap-object -Wno-nonnull)
    # A folder is one unit that includes its files, which GCC then takes for headers.
    add_compile_options(-Wno-subobject-linkage)
endif()
add_link_options(-fuse-ld=mold LINKER:--gc-sections LINKER:--as-needed)
include_directories(${PROJECT_SOURCE_DIR}/Source ${PROJECT_SOURCE_DIR})

find_program(CCACHE ccache)
if(CCACHE)
    # With these settings every checkout on the machine shares one cache, precompiled headers included.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
