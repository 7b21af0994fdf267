#!/usr/bin/env bash
# Builds the accountant's guide, docs/guia/guia.md, into build-guia/guia.html and
# build-guia/guia.pdf with pandoc (and weasyprint for the PDF). Every picture in it is taken
# by this run from the program itself (--captura --vista) on a fresh demo company, so the
# guide shows the screens as they are; a picture that cannot be taken stops the script.
#   bash scripts/guia.sh
source "$(dirname "$0")/comun.sh"
PAQUETES+=(pandoc weasyprint fonts-dejavu-core)
asegurar_paquetes
construir OFF

SALIDA="$RAIZ/build-guia"
rm -rf "$SALIDA"
mkdir -p "$SALIDA/imagenes" "$SALIDA/empresa"
export QT_QPA_PLATFORM=offscreen
"$BUILD/app/creardemo" "$SALIDA/empresa/EMPRESA_DEMO.db" >/dev/null
# The guide's example of a problem: a heading where a postable account goes.
sqlite3 "$SALIDA/empresa/EMPRESA_DEMO.db" "UPDATE Ta_Parfisca SET CFI_IVARI1 = '1.1.04'"
bash "$RAIZ/scripts/instalar_mascaras.sh" "$BUILD/tools/orx/orx" "$BUILD/app"
sesion="@Server=sqlite:$SALIDA/empresa;@DbName=EMPRESA_DEMO;@Usuario=ADMIN;@Password=;"
for vista in compras ventas anterior consulta historial destinos revisar asientosmodelo; do
    if ! "$BUILD/app/ParametrosIVA" "$sesion" --captura "$SALIDA/imagenes/$vista.png" --vista "$vista" 2>"$SALIDA/captura.log"; then
        cat "$SALIDA/captura.log" >&2
        echo "guia.sh: the picture '$vista' could not be taken" >&2
        exit 1
    fi
done
rm -rf "$SALIDA/empresa" "$SALIDA/captura.log"

# Every picture the text names was made above.
for imagen in $(grep -o 'imagenes/[a-z]*\.png' "$RAIZ/docs/guia/guia.md" | sort -u); do
    [ -s "$SALIDA/$imagen" ] || { echo "guia.sh: the guide names $imagen, which no capture made" >&2; exit 1; }
done

cp "$RAIZ/docs/guia/estilo.css" "$SALIDA/"
cd "$SALIDA"
pandoc "$RAIZ/docs/guia/guia.md" --standalone --toc --toc-depth=1 --css estilo.css \
    --metadata toc-title="Contenido" --self-contained -o guia.html
pandoc "$RAIZ/docs/guia/guia.md" --standalone --toc --toc-depth=1 --css estilo.css \
    --metadata toc-title="Contenido" --pdf-engine=weasyprint -o guia.pdf
echo "$SALIDA/guia.html"
echo "$SALIDA/guia.pdf"
