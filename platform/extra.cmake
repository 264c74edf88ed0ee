# Libraries of the layer's service rooms: libmspack for LZEXPAND, cairo for
# printed pages, and libcups for the system's printers where it is installed
# (Debian's libcups2-dev ships no pkg-config file, so it is found by name).
pkg_check_modules(MSPACK REQUIRED IMPORTED_TARGET libmspack)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(tavik_platform PUBLIC PkgConfig::MSPACK PkgConfig::CAIRO)
find_path(TAVIK_CUPS_INCLUDE cups/cups.h)
find_library(TAVIK_CUPS_LIBRARY cups)
if(TAVIK_CUPS_INCLUDE AND TAVIK_CUPS_LIBRARY)
  target_include_directories(tavik_platform PRIVATE ${TAVIK_CUPS_INCLUDE})
  target_link_libraries(tavik_platform PUBLIC ${TAVIK_CUPS_LIBRARY})
  target_compile_definitions(tavik_platform PRIVATE TAVIK_HAVE_CUPS=1)
endif()
