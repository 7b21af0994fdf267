#!/usr/bin/env bash
# The run command's mask installation: one MA_CUENTAS mask, other masks kept, never twice.
set -euo pipefail
orx="$1"; script="$2"
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
"$orx" agregar "$dir/consultas.orx" V_TA_TPV "Codigo|Descripcion" "" "Puntos de venta" >/dev/null
bash "$script" "$orx" "$dir"
bash "$script" "$orx" "$dir"
listado=$("$orx" listar "$dir/consultas.orx")
echo "$listado"
[ "$(grep -c '^MA_CUENTAS	Codigo|Descripcion|CodigoOpcional	TITULO=0	' <<<"$listado")" -eq 1 ]
[ "$(grep -c '^V_TA_TPV' <<<"$listado")" -eq 1 ]
# Listing a file that is not there is a mistake, not an empty list.
if "$orx" listar "$dir/no_existe.orx" 2>/dev/null; then echo "orx listar of a missing file succeeded" >&2; exit 1; fi
