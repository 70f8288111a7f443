# Installs the build into a fresh prefix with `cmake --install`, as the package does into /usr,
# puts the probe program into its bin folder and checks that a program there finds the sample
# logs and the user guide under <prefix>/share/zelmora, and that they are all there.
#
# cmake -DBUILD_DIR=... -DPREFIX=... -DPROBE=... -DSOURCE_DIR=... -P installed_tree.cmake
function(fail message)
  message(FATAL_ERROR "installed tree: ${message}")
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  fail("cmake --install into ${PREFIX} failed")
endif()
file(COPY "${PROBE}" DESTINATION "${PREFIX}/bin")
get_filename_component(probe_name "${PROBE}" NAME)
execute_process(COMMAND "${PREFIX}/bin/${probe_name}" RESULT_VARIABLE status
                OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  fail("the probe failed: ${status}")
endif()
string(REPLACE "\n" ";" found "${output}")
list(GET found 0 samples)
list(GET found 1 guide)
if(NOT samples STREQUAL "${PREFIX}/share/zelmora/samples")
  fail("the sample logs were found in \"${samples}\", not in ${PREFIX}/share/zelmora/samples")
endif()
if(NOT guide STREQUAL "${PREFIX}/share/zelmora/guide/guide.md")
  fail("the user guide was found as \"${guide}\", not in ${PREFIX}/share/zelmora/guide")
endif()

# Everything the sources hold by those patterns is installed.
file(GLOB sample_logs RELATIVE "${SOURCE_DIR}/data" "${SOURCE_DIR}/data/sample_*.txt")
file(GLOB pictures RELATIVE "${SOURCE_DIR}/docs" "${SOURCE_DIR}/docs/*.png")
list(LENGTH sample_logs count)
if(count EQUAL 0)
  fail("no sample logs in the sources")
endif()
foreach(file ${sample_logs})
  if(NOT EXISTS "${samples}/${file}")
    fail("${file} is not installed")
  endif()
endforeach()
foreach(file ${pictures})
  if(NOT EXISTS "${PREFIX}/share/zelmora/guide/${file}")
    fail("the guide's picture ${file} is not installed")
  endif()
endforeach()
foreach(file bin/zelmora bin/zelmora-cli share/applications/io.github.zelmora.Zelmora.desktop
        share/metainfo/io.github.zelmora.Zelmora.metainfo.xml share/man/man1/zelmora.1.gz
        share/man/man1/zelmora-cli.1.gz share/doc/zelmora/copyright share/doc/zelmora/changelog.gz
        share/icons/hicolor/scalable/apps/io.github.zelmora.Zelmora.svg
        share/icons/hicolor/48x48/apps/io.github.zelmora.Zelmora.png)
  if(NOT EXISTS "${PREFIX}/${file}")
    fail("${file} is not installed")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
