# The distribution disk, a directory laid out as the product ships: every
# product file compressed with mscompress and named with the last letter of its
# name replaced by "_", the readme plain beside them. install.exe expands the
# disk into the Windows directory.
#
# A product file comes from the installed tree when its target exists; a
# program's target is named after its file with "_" for "." (chaos.scr:
# chaos_scr). Files without a target get a small placeholder, so the disk is
# complete at every stage of the build. disk.manifest (beside the disk) lists
# each disk name with the file it holds, compressed.
find_program(TAVIK_MSCOMPRESS mscompress REQUIRED)
set(TAVIK_DISK_DIR ${CMAKE_BINARY_DIR}/disk)
set(TAVIK_DISK_STAGE ${CMAKE_BINARY_DIR}/disk-stage)
set(TAVIK_DISK_MANIFEST ${CMAKE_BINARY_DIR}/disk.manifest)

# The names above serve every includer; the target is made once.
get_property(disk_made GLOBAL PROPERTY TAVIK_DISK_MADE)
if(disk_made)
  return()
endif()
set_property(GLOBAL PROPERTY TAVIK_DISK_MADE ON)

# Product file, disk name, in the install order.
set(TAVIK_DISK_FILES
  box.scr box.sc_
  chaos.scr chaos.sc_
  vyr.scr vyr.sc_
  cardel.scr cardel.sc_
  cardel.hlp cardel.hl_
  koru.scr koru.sc_
  moire.scr moire.sc_
  parity.scr parity.sc_
  vorn.scr vorn.sc_
  quilfen.scr quilfen.sc_
  m_dolvek.scr m_dolvek.sc_
  turmite.scr turmite.sc_
  twist.scr twist.sc_
  korudll.dll korudll.dl_
  tavik.exe tavik.ex_
  tavin.exe tavin.ex_)

set(disk_outputs "")
set(manifest "")
list(LENGTH TAVIK_DISK_FILES count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET TAVIK_DISK_FILES ${i} product)
  list(GET TAVIK_DISK_FILES ${j} diskname)
  string(REPLACE "." "_" target ${product})
  if(product STREQUAL "korudll.dll")
    set(target korudll)
  endif()
  if(TARGET ${target})
    set(source ${TAVIK_WINDOWS_DIR}/${product})
    set(depends ${target})
    # The disk ships the program without its debugging information, as a
    # product ships; the staged copy is what the disk holds.
    set(prepare COMMAND ${CMAKE_STRIP} --strip-debug ${TAVIK_DISK_STAGE}/${product})
    set(shipped ${TAVIK_DISK_STAGE}/${product})
  else()
    # Not built here (box.scr, the help file) or not built yet.
    set(source ${CMAKE_BINARY_DIR}/disk-placeholders/${product})
    file(GENERATE OUTPUT ${source}
      CONTENT "Placeholder for ${product}, which this build does not make.\r\n")
    set(depends ${source})
    set(prepare "")
    set(shipped ${source})
  endif()
  add_custom_command(OUTPUT ${TAVIK_DISK_DIR}/${diskname}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVIK_DISK_STAGE} ${TAVIK_DISK_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${TAVIK_DISK_STAGE}/${product} ${TAVIK_DISK_STAGE}/${product}_
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${TAVIK_DISK_STAGE}/${product}
    ${prepare}
    COMMAND ${TAVIK_MSCOMPRESS} ${TAVIK_DISK_STAGE}/${product}
    COMMAND ${CMAKE_COMMAND} -E rename ${TAVIK_DISK_STAGE}/${product}_ ${TAVIK_DISK_DIR}/${diskname}
    DEPENDS ${depends}
    COMMENT "Disk: ${diskname}"
    VERBATIM)
  list(APPEND disk_outputs ${TAVIK_DISK_DIR}/${diskname})
  string(APPEND manifest "${diskname} ${shipped}\n")
endforeach()

# The readme travels plain, and install.exe is run from the disk.
set(readme ${CMAKE_SOURCE_DIR}/setup/t_readme.txt)
add_custom_command(OUTPUT ${TAVIK_DISK_DIR}/t_readme.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVIK_DISK_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${readme} ${TAVIK_DISK_DIR}/t_readme.txt
  DEPENDS ${readme}
  VERBATIM)
list(APPEND disk_outputs ${TAVIK_DISK_DIR}/t_readme.txt)
string(APPEND manifest "t_readme.txt ${readme}\n")
if(TARGET install_exe)
  add_custom_command(OUTPUT ${TAVIK_DISK_DIR}/install.exe
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVIK_DISK_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${TAVIK_WINDOWS_DIR}/install.exe ${TAVIK_DISK_DIR}/install.exe
    DEPENDS install_exe
    VERBATIM)
  list(APPEND disk_outputs ${TAVIK_DISK_DIR}/install.exe)
endif()

file(GENERATE OUTPUT ${TAVIK_DISK_MANIFEST} CONTENT "${manifest}")
add_custom_target(disk ALL DEPENDS ${disk_outputs})
