# Run by CPack on the staged files before it makes the package (CPACK_PRE_BUILD_SCRIPTS): strips
# the programs as Debian's dh_strip does, which also drops the compiler's .comment and .note
# sections that CPack's plain strip leaves.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program ${programs})
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded
                          "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(NOT programs)
  message(FATAL_ERROR "StripLikeDebian: no programs below ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
