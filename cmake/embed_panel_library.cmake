# Writes OUTPUT, a C++ source holding the bytes of INPUT as host::kBuiltinPanelLibrary.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE ${OUTPUT}
  "// Generated from hrslat.pdt; do not edit.\n"
  "#include \"host/builtin_panel_library.h\"\n"
  "namespace host {\n"
  "namespace { constexpr char kBytes[] = {${bytes} '\\0'}; }\n"
  "const std::string_view kBuiltinPanelLibrary(kBytes, ${size});\n"
  "}  // namespace host\n")
