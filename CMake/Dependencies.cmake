# Scripts/packages.txt names the Debian package of each.
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(Epoxy REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(Xcb REQUIRED IMPORTED_TARGET xcb)
pkg_check_modules(Fonts REQUIRED IMPORTED_TARGET freetype2 fontconfig)
pkg_check_modules(FFmpeg REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libavdevice)

find_program(PYTHON python3 HINTS /usr/bin REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
