# Installs the manual page with the documentation's installed directory in it,
# taken from the prefix of the install itself (cmake --install --prefix).
# Expects HRSLAT_MANUAL (the source page), HRSLAT_MANDIR and HRSLAT_DATAROOTDIR
# (as GNUInstallDirs gives them).
cmake_policy(SET CMP0053 NEW)
foreach(dir MANDIR DATAROOTDIR)
  if(IS_ABSOLUTE "${HRSLAT_${dir}}")
    set(${dir} "${HRSLAT_${dir}}")
  else()
    set(${dir} "${CMAKE_INSTALL_PREFIX}/${HRSLAT_${dir}}")
  endif()
endforeach()
set(HRSLAT_DOC_DIR "${DATAROOTDIR}/doc/hrslat")
file(READ "${HRSLAT_MANUAL}" page)
string(CONFIGURE "${page}" page @ONLY)
set(target "$ENV{DESTDIR}${MANDIR}/man1/hrslat.1")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${page}")
