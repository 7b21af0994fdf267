#!/usr/bin/env bash
# Builds the Debian package of the program and its tools, build-paquete/parametros-iva_<version>_<arch>.deb,
# with dpkg-deb from the CMake installation of the program's build (build/), then checks it
# with lintian. dpkg-deb rather than CPack: the control file, the manual pages and the
# documentation are the Debian tools' own, and Depends comes from dpkg-shlibdeps, as in any
# Debian package, without a second build tree.
#   bash scripts/paquete.sh
source "$(dirname "$0")/comun.sh"
PAQUETES+=(dpkg-dev lintian)
asegurar_paquetes
construir OFF

NOMBRE=parametros-iva
SALIDA="$RAIZ/build-paquete"
RAIZ_PAQUETE="$SALIDA/raiz"
VERSION=$(sed -n 's/^project(.* VERSION \([0-9.]*\)).*/\1/p' "$RAIZ/CMakeLists.txt")
ARQUITECTURA=$(dpkg --print-architecture)
[ -n "$VERSION" ] || { echo "paquete.sh: no version in CMakeLists.txt" >&2; exit 1; }

rm -rf "$SALIDA"
mkdir -p "$RAIZ_PAQUETE"
DESTDIR="$RAIZ_PAQUETE" cmake --install "$BUILD" --prefix /usr --strip >/dev/null

# Manual pages: the version, and asiento's operations as the tool itself lists them.
man="$RAIZ_PAQUETE/usr/share/man/man1"
mkdir -p "$man"
operaciones=$(QT_QPA_PLATFORM=offscreen "$BUILD/app/asiento" --lista | sed 's/^ *//; s/\\/\\\\/g; s/^\./\\\&./')
for pagina in "$RAIZ"/paquete/man/*.1 "$RAIZ"/paquete/man/*.1.in; do
    destino="$man/$(basename "${pagina%.in}")"
    awk -v version="$VERSION" -v operaciones="$operaciones" \
        '{ gsub(/@VERSION@/, version) } /^@OPERACIONES@$/ { print operaciones; next } { print }' "$pagina" >"$destino"
    gzip -9n "$destino"
done

doc="$RAIZ_PAQUETE/usr/share/doc/$NOMBRE"
mkdir -p "$doc"
cp "$RAIZ/paquete/copyright" "$doc/copyright"
fecha=$(date -R -d "@$(git -C "$RAIZ" log -1 --format=%ct 2>/dev/null || date +%s)")
printf '%s (%s) unstable; urgency=medium\n\n  * Versión %s.\n\n -- Equipo de parametros-iva <soporte@parametros-iva.example>  %s\n' \
    "$NOMBRE" "$VERSION" "$VERSION" "$fecha" | gzip -9n >"$doc/changelog.gz"

# Depends: the shared libraries of the executables, through the Debian tool.
trabajo="$SALIDA/shlibdeps"
mkdir -p "$trabajo/debian"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$NOMBRE" "$NOMBRE" >"$trabajo/debian/control"
depende=$(cd "$trabajo" && dpkg-shlibdeps -O "$RAIZ_PAQUETE"/usr/lib/$NOMBRE/* 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depende" ] || { echo "paquete.sh: dpkg-shlibdeps gave no dependencies" >&2; exit 1; }
rm -rf "$trabajo"

mkdir -p "$RAIZ_PAQUETE/DEBIAN"
tamano=$(du -sk --exclude=DEBIAN "$RAIZ_PAQUETE" | cut -f1)
cat >"$RAIZ_PAQUETE/DEBIAN/control" <<CONTROL
Package: $NOMBRE
Version: $VERSION
Architecture: $ARQUITECTURA
Maintainer: Equipo de parametros-iva <soporte@parametros-iva.example>
Installed-Size: $tamano
Depends: $depende
Recommends: odbc-postgresql, qt6-translations-l10n
Suggests: tdsodbc
Section: misc
Priority: optional
Description: cuentas contables de I.V.A. de compras, pagos, ventas y cobranzas
 La pantalla de parámetros de I.V.A. de un sistema de gestión argentino: las
 cuentas del plan de cuentas con que el sistema genera los asientos de
 compras, pagos, ventas y cobranzas (I.V.A., percepciones, retenciones,
 descuentos, impuestos internos), cada una controlada contra el plan de
 cuentas. Incluye las herramientas asiento, asientosmodelo, consulta,
 controldestinos, creardemo, orx, revisarcuentas, sqlado y trasladar, y una
 empresa de demostración.
CONTROL
find "$RAIZ_PAQUETE" -type d -exec chmod 0755 {} +
find "$RAIZ_PAQUETE/usr/share" -type f -exec chmod 0644 {} +
(cd "$RAIZ_PAQUETE" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)

paquete="$SALIDA/${NOMBRE}_${VERSION}_${ARQUITECTURA}.deb"
dpkg-deb --root-owner-group -Zxz --build "$RAIZ_PAQUETE" "$paquete" >/dev/null
echo "$paquete"

# lintian: no error (it runs as root on CI, which it only remarks on).
if ! lintian --fail-on error "$paquete" 2> >(grep -v 'root privileges' >&2); then
    echo "paquete.sh: lintian found errors in $paquete" >&2
    exit 1
fi
