# The panel library reaches the program in two ways. A user's own hrslat.pdt is
# read by the loader with toml++ compiled in (header-only: no toml++ or C++
# shared library loads at start-up). The shipped one is checked by that same
# loader at build time, which fails the build on any fault or on a "Version"
# text that is not project()'s, and built into the program as a table read
# without parsing.

find_path(TOMLPLUSPLUS_INCLUDE_DIR toml++/toml.h REQUIRED)
add_library(toml_header_only INTERFACE)
target_include_directories(toml_header_only SYSTEM INTERFACE ${TOMLPLUSPLUS_INCLUDE_DIR})
target_compile_definitions(toml_header_only INTERFACE TOML_HEADER_ONLY=1)

add_executable(write_panel_table
  tools/write_panel_table.cpp
  src/host/panels/panel_library.cpp
  src/host/panels/toml_shield.cpp
  src/host/panels/picture.cpp
  src/host/panels/key.cpp
  src/host/cp437.cpp)
target_include_directories(write_panel_table PRIVATE src)
target_link_libraries(write_panel_table PRIVATE toml_header_only)

set(BUILTIN_PANEL_LIBRARY ${CMAKE_SOURCE_DIR}/src/host/panels/hrslat.pdt)
set(BUILTIN_PANEL_TABLE ${CMAKE_BINARY_DIR}/generated/builtin_panel_table.cpp)
add_custom_command(
  OUTPUT ${BUILTIN_PANEL_TABLE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND write_panel_table ${BUILTIN_PANEL_LIBRARY} ${PROJECT_VERSION} ${BUILTIN_PANEL_TABLE}
  DEPENDS write_panel_table ${BUILTIN_PANEL_LIBRARY}
  COMMENT "Checking hrslat.pdt and writing it as a table")
