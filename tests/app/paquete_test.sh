#!/usr/bin/env bash
# The Debian package as a new user meets it: unpacked into a throw-away root, its launcher
# makes the demo company in the user's folder and the program renders the screen there;
# nothing is written under the installed tree; every executable answers --version with the
# package's version and --help with its usage.
#   bash tests/app/paquete_test.sh build-paquete/parametros-iva_<version>_<arch>.deb
set -euo pipefail
paquete="$(readlink -f "$1")"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
raiz="$dir/raiz"
dpkg-deb -x "$paquete" "$raiz"
version=$(dpkg-deb -f "$paquete" Version)
antes=$(cd "$raiz" && find . -printf '%p %s %T@\n' | sort)

export HOME="$dir/usuario"
mkdir -p "$HOME"
unset XDG_DATA_HOME XDG_CONFIG_HOME SUITE_CARPETA_INI
export QT_QPA_PLATFORM=offscreen
"$raiz/usr/bin/parametros-iva" --captura "$dir/pantalla.png"
test -s "$dir/pantalla.png"
test -s "$HOME/.local/share/parametros-iva/EMPRESA_DEMO.db"
"$raiz/usr/bin/orx" listar "$HOME/.local/share/parametros-iva/consultas.orx" | grep -q MA_CUENTAS
# A second start finds what the first made and adds nothing.
"$raiz/usr/bin/parametros-iva" --captura "$dir/pantalla2.png"
test "$("$raiz/usr/bin/orx" listar "$HOME/.local/share/parametros-iva/consultas.orx" | grep -c MA_CUENTAS)" = 1

# XDG folders are followed when set.
XDG_DATA_HOME="$dir/datos" "$raiz/usr/bin/parametros-iva" --captura "$dir/pantalla3.png"
test -s "$dir/datos/parametros-iva/EMPRESA_DEMO.db"

despues=$(cd "$raiz" && find . -printf '%p %s %T@\n' | sort)
if [ "$antes" != "$despues" ]; then
    echo "the program wrote under the installed tree:" >&2
    diff <(echo "$antes") <(echo "$despues") >&2 || true
    exit 1
fi

for e in parametros-iva asiento asientosmodelo consulta controldestinos creardemo orx revisarcuentas sqlado trasladar; do
    salida=$("$raiz/usr/bin/$e" --version)
    case "$salida" in
        *" $version") ;;
        *) echo "$e --version says '$salida', the package is $version" >&2; exit 1 ;;
    esac
    "$raiz/usr/bin/$e" --help | grep -qi '^ *uso:' || { echo "$e --help shows no usage" >&2; exit 1; }
    test -s "$raiz/usr/share/man/man1/$e.1.gz" || { echo "$e has no manual page" >&2; exit 1; }
done
# The manual of asiento lists its operations and exit codes.
zcat "$raiz/usr/share/man/man1/asiento.1.gz" | grep -q GeneraAuxiliarSubdiarios
zcat "$raiz/usr/share/man/man1/asiento.1.gz" | grep -q 'ESTADO DE SALIDA'
echo "paquete: bien ($version)"
