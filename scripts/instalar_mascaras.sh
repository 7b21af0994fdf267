#!/usr/bin/env bash
# Installs the query masks the program's lookups open with, in consultas.orx of a program
# folder: the chart of accounts as an accountant reads it (code, description, alternative
# code; headings left out). Masks already in the file are kept; none is added twice.
# Usage: instalar_mascaras.sh ORX_TOOL FOLDER
set -euo pipefail
orx="$1"
archivo="$2/consultas.orx"
if [ -f "$archivo" ] && "$orx" listar "$archivo" | grep -qi 'MA_CUENTAS'; then
    exit 0
fi
"$orx" agregar "$archivo" MA_CUENTAS "Codigo|Descripcion|CodigoOpcional" "TITULO=0" "Plan de Cuentas"
