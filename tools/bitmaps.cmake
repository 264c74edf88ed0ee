# tavik_bitmap_set(<library target> <set>)
# A static library holding one bitmap set, generated at build time by bmpgen
# into the build tree; its function is declared in tools/bitmaps.h. Sets:
# depthweave, parity, launcher, setup. Calling it again for an existing target
# does nothing, so several directories may ask for the same set.
get_filename_component(_tavik_bitmaps_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set_property(GLOBAL PROPERTY TAVIK_BITMAPS_SOURCE_ROOT "${_tavik_bitmaps_root}")

function(tavik_bitmap_set target set)
  if(TARGET ${target})
    return()
  endif()
  get_property(root GLOBAL PROPERTY TAVIK_BITMAPS_SOURCE_ROOT)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND bmpgen ${set} ${out}
    DEPENDS bmpgen
    COMMENT "Generating the bitmap set ${set}"
    VERBATIM)
  add_library(${target} STATIC ${out})
  target_include_directories(${target} PUBLIC ${root})
endfunction()
