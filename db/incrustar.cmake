# Writes a C++ source holding the bytes of the schema and demo scripts, so the
# library carries them and needs no source tree at run time.
# Usage: cmake -DESQUEMA=<sql> -DDEMO=<sql> -DSALIDA=<cpp> -P incrustar.cmake

function(arreglo_de archivo nombre resultado)
  file(READ "${archivo}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x..," 20 linea)  # CMake regexes have no {n}
  string(REGEX REPLACE "(${linea})" "\\1\n" bytes "${bytes}")
  set(${resultado} "const unsigned char ${nombre}[] = {\n${bytes}0x00};\n" PARENT_SCOPE)
endfunction()

arreglo_de("${ESQUEMA}" esquema texto_esquema)
arreglo_de("${DEMO}" demo texto_demo)

file(WRITE "${SALIDA}.tmp"
"// Generated from db/esquema.sql and db/demo.sql by db/incrustar.cmake; do not edit.
#include \"db/GuionesSql.h\"

namespace {
${texto_esquema}
${texto_demo}
}  // namespace

namespace empresa {

QByteArray guionEsquema() {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(esquema), sizeof esquema - 1);
}

QByteArray guionDemo() {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(demo), sizeof demo - 1);
}

}  // namespace empresa
")
file(COPY_FILE "${SALIDA}.tmp" "${SALIDA}" ONLY_IF_DIFFERENT)
file(REMOVE "${SALIDA}.tmp")
