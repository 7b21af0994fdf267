#!/usr/bin/env bash
# The program's pictures of itself: each view of --vista is a PNG of its own window (the
# command's window, not the screen behind it), and an unknown view or a file that cannot
# be written is a failure.
#   capturas_test.sh PARAMETROSIVA CREARDEMO
set -euo pipefail
programa="$1"; creardemo="$2"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
export QT_QPA_PLATFORM=offscreen
"$creardemo" "$dir/EMPRESA_DEMO.db" >/dev/null
# A heading where a postable account goes, so that Revisar has something to list.
sqlite3 "$dir/EMPRESA_DEMO.db" "UPDATE Ta_Parfisca SET CFI_IVARI1 = '1.1.04'"
sesion="@Server=sqlite:$dir;@DbName=EMPRESA_DEMO;@Usuario=ADMIN;@Password=;"
for vista in compras ventas anterior consulta historial destinos revisar asientosmodelo; do
    "$programa" "$sesion" --captura "$dir/$vista.png" --vista "$vista" 2>/dev/null
    [ "$(head -c 8 "$dir/$vista.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || { echo "$vista: no PNG" >&2; exit 1; }
done
# Each picture is its own: no two views gave the same image.
[ "$(md5sum "$dir"/*.png | cut -d' ' -f1 | sort -u | wc -l)" -eq 8 ] || { md5sum "$dir"/*.png >&2; exit 1; }
if "$programa" "$sesion" --captura "$dir/x.png" --vista nada 2>/dev/null; then echo "unknown view accepted" >&2; exit 1; fi
if "$programa" "$sesion" --captura "$dir/no/existe/x.png" --vista historial 2>/dev/null; then
    echo "an unwritable picture reported as written" >&2; exit 1
fi
# With nothing to list, Revisar says so in a message and opens no window: no picture.
sqlite3 "$dir/EMPRESA_DEMO.db" "UPDATE Ta_Parfisca SET CFI_IVARI1 = '1.1.04.02'"
if "$programa" "$sesion" --captura "$dir/vacia.png" --vista revisar 2>/dev/null; then
    echo "a capture of a window that never opened reported as taken" >&2; exit 1
fi
echo "capturas: bien"
