# The deliverables, named once: build target, file name in the Windows
# directory, and name on the distribution disk (compressed: the last letter
# replaced by "_"; install.exe travels plain, since the user runs it from the
# disk). The Windows tree, the distribution disk and the tests iterate this list.
set(TAVIK_DELIVERABLES
  vorn_scr      vorn.scr      vorn.sc_
  koru_scr      koru.scr      koru.sc_
  quilfen_scr   quilfen.scr   quilfen.sc_
  m_dolvek_scr  m_dolvek.scr  m_dolvek.sc_
  chaos_scr     chaos.scr     chaos.sc_
  twist_scr     twist.scr     twist.sc_
  cardel_scr    cardel.scr    cardel.sc_
  moire_scr     moire.scr     moire.sc_
  vyr_scr       vyr.scr       vyr.sc_
  parity_scr    parity.scr    parity.sc_
  turmite_scr   turmite.scr   turmite.sc_
  korudll       korudll.dll   korudll.dl_
  tavik_exe     tavik.exe     tavik.ex_
  install_exe   install.exe   install.exe
  tavin_exe     tavin.exe     tavin.ex_)

set(TAVIK_DELIVERABLE_TARGETS "")
list(LENGTH TAVIK_DELIVERABLES count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 3)
  list(GET TAVIK_DELIVERABLES ${i} target)
  list(APPEND TAVIK_DELIVERABLE_TARGETS ${target})
endforeach()

# Product files the installer copies that are not built here: each travels as a
# small placeholder, so the installer can copy it and the uninstaller remove it.
set(TAVIK_UNBUILT_PRODUCT_FILES
  box.scr       box.sc_
  cardel.hlp    cardel.hl_)

set(TAVIK_WINDOWS_DIR ${CMAKE_BINARY_DIR}/windows)
set(TAVIK_DISK_DIR ${CMAKE_BINARY_DIR}/disk)
set(TAVIK_DISK_MANIFEST ${CMAKE_BINARY_DIR}/disk.manifest)

# tavik_deliverable(<target> <file variable> <disk name variable>)
function(tavik_deliverable target file_var disk_var)
  list(FIND TAVIK_DELIVERABLES ${target} at)
  math(EXPR in_row "${at} % 3")
  if(at LESS 0 OR NOT in_row EQUAL 0)
    message(FATAL_ERROR "${target} is not in the list of deliverables (cmake/deliverables.cmake)")
  endif()
  math(EXPR file_at "${at} + 1")
  math(EXPR disk_at "${at} + 2")
  list(GET TAVIK_DELIVERABLES ${file_at} file)
  list(GET TAVIK_DELIVERABLES ${disk_at} disk)
  set(${file_var} ${file} PARENT_SCOPE)
  set(${disk_var} ${disk} PARENT_SCOPE)
endfunction()
