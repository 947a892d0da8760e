# Script mode (cmake -P): writes OUTPUT, a C++ source defining
#   const dlg::Icon& FUNCTION();
# that returns the PNG files listed in PNGS (separated by '|'), in that order,
# as compiled-in bytes.
string(REPLACE "|" ";" pngs "${PNGS}")
set(arrays "")
set(items "")
set(n 0)
foreach(png ${pngs})
  file(READ "${png}" hex HEX)
  string(LENGTH "${hex}" chars)
  math(EXPR bytes "${chars} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " body "${body}")
  string(APPEND arrays "const unsigned char kImage${n}[${bytes}] = {\n    ${body}\n};\n")
  if(items)
    string(APPEND items ", ")
  endif()
  string(APPEND items "Bytes(kImage${n})")
  math(EXPR n "${n} + 1")
endforeach()
file(WRITE "${OUTPUT}"
"// Written by the build from the PNG files of resources/icons: do not edit.
#include <cstddef>
#include <string>

#include \"platform/dialog/dialog.h\"

namespace {

${arrays}
template <size_t N>
std::string Bytes(const unsigned char (&data)[N]) {
  return std::string(reinterpret_cast<const char*>(data), N);
}

}  // namespace

const dlg::Icon& ${FUNCTION}() {
  static const dlg::Icon icon{{}, {${items}}};
  return icon;
}
")
