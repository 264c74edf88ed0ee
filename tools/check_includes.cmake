# Run at build time (cmake -P) over the programs' sources: a program sees only
# the Windows API headers (platform/win.h, platform/win/*, platform/program.h),
# the shell's and the engine's headers, its own, and the standard library. A
# host library header or one of the layer's internal headers stops the build.
# SOURCE_ROOT: the source tree; STAMP: written when every file passes.
set(program_dirs shell savers launcher setup engine)
# Host headers a program-side library may use of its own (the shell makes the
# password's digest with libsodium).
set(allowed_host_headers "shell/:sodium.h")

set(faults "")
foreach(dir ${program_dirs})
  file(GLOB_RECURSE files RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/${dir}/*.cpp ${SOURCE_ROOT}/${dir}/*.h)
  foreach(file ${files})
    file(STRINGS ${SOURCE_ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "<([^>]+)>")
        set(header ${CMAKE_MATCH_1})
        # Standard C++ headers have no suffix; anything with one is a C or host header.
        if(NOT header MATCHES "\\.h$")
          continue()
        endif()
        set(allowed OFF)
        foreach(entry ${allowed_host_headers})
          string(REPLACE ":" ";" pair ${entry})
          list(GET pair 0 prefix)
          list(GET pair 1 name)
          string(FIND ${file} ${prefix} at)
          if(at EQUAL 0 AND header STREQUAL name)
            set(allowed ON)
          endif()
        endforeach()
        if(NOT allowed)
          string(APPEND faults "${file}: includes <${header}>, a host library header\n")
        endif()
      elseif(line MATCHES "\"([^\"]+)\"")
        set(header ${CMAKE_MATCH_1})
        if(header MATCHES "^platform/" AND NOT header MATCHES "^platform/(win\\.h|win/|program\\.h)")
          string(APPEND faults "${file}: includes \"${header}\", one of the layer's internal headers\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Programs include only the Windows API headers (platform/win.h), the shell's, "
                      "the engine's and their own:\n${faults}")
endif()
file(WRITE ${STAMP} "")
