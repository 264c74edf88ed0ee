# The distribution disk, a directory laid out as the product ships: every
# deliverable but install.exe compressed with mscompress under its disk name,
# the product files not built here as small placeholders, the readme plain and
# install.exe, which the user runs from the disk to expand it into the Windows
# directory. disk.manifest (beside the disk) lists each disk name with the file
# it holds, compressed.
find_program(TAVIK_MSCOMPRESS mscompress REQUIRED)
set(TAVIK_DISK_STAGE ${CMAKE_BINARY_DIR}/disk-stage)

set(disk_outputs "")
set(manifest "")

# tavik_disk_file(<product file> <disk name> <source> <depends> [STRIP])
# One compressed file of the disk.
function(tavik_disk_file product diskname source depends)
  set(staged ${TAVIK_DISK_STAGE}/${product})
  set(prepare "")
  if(ARGN STREQUAL "STRIP")
    # The disk ships the program without its debugging information, as a
    # product ships; the staged copy is what the disk holds.
    set(prepare COMMAND ${CMAKE_STRIP} --strip-debug ${staged})
  endif()
  add_custom_command(OUTPUT ${TAVIK_DISK_DIR}/${diskname}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVIK_DISK_STAGE} ${TAVIK_DISK_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${staged} ${staged}_
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${staged}
    ${prepare}
    COMMAND ${TAVIK_MSCOMPRESS} ${staged}
    COMMAND ${CMAKE_COMMAND} -E rename ${staged}_ ${TAVIK_DISK_DIR}/${diskname}
    DEPENDS ${depends}
    COMMENT "Disk: ${diskname}"
    VERBATIM)
  set(disk_outputs ${disk_outputs} ${TAVIK_DISK_DIR}/${diskname} PARENT_SCOPE)
  set(manifest "${manifest}${diskname} ${staged}\n" PARENT_SCOPE)
endfunction()

list(LENGTH TAVIK_DELIVERABLES count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 3)
  math(EXPR file_at "${i} + 1")
  math(EXPR disk_at "${i} + 2")
  list(GET TAVIK_DELIVERABLES ${i} target)
  list(GET TAVIK_DELIVERABLES ${file_at} product)
  list(GET TAVIK_DELIVERABLES ${disk_at} diskname)
  if(product STREQUAL diskname)
    # Travels plain: install.exe.
    add_custom_command(OUTPUT ${TAVIK_DISK_DIR}/${diskname}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVIK_DISK_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy ${TAVIK_WINDOWS_DIR}/${product} ${TAVIK_DISK_DIR}/${diskname}
      DEPENDS ${target}
      VERBATIM)
    list(APPEND disk_outputs ${TAVIK_DISK_DIR}/${diskname})
  else()
    tavik_disk_file(${product} ${diskname} ${TAVIK_WINDOWS_DIR}/${product} ${target} STRIP)
  endif()
endforeach()

list(LENGTH TAVIK_UNBUILT_PRODUCT_FILES count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR disk_at "${i} + 1")
  list(GET TAVIK_UNBUILT_PRODUCT_FILES ${i} product)
  list(GET TAVIK_UNBUILT_PRODUCT_FILES ${disk_at} diskname)
  set(placeholder ${CMAKE_BINARY_DIR}/disk-placeholders/${product})
  file(GENERATE OUTPUT ${placeholder}
    CONTENT "Placeholder for ${product}, which this build does not make.\r\n")
  tavik_disk_file(${product} ${diskname} ${placeholder} ${placeholder})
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
file(GENERATE OUTPUT ${TAVIK_DISK_MANIFEST} CONTENT "${manifest}")
add_custom_target(disk ALL DEPENDS ${disk_outputs})
