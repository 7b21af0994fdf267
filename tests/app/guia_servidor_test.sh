#!/usr/bin/env bash
# The README's server section walked on the test run's throw-away cluster, which stands
# in for Debian's: its administrator makes the ADMIN login, creardemo makes the company
# and the users' logins, the program opens it as OPERADOR and refuses INVITADO, and
# trasladar moves a company file onto the server and back.
# guia_servidor_test.sh BUILD_APP_FOLDER SQLADO
set -euo pipefail
app="$1"; sqlado="$2"
if [ -z "${PRUEBA_ODBC_POSTGRES:-}" ]; then
    echo "PRUEBA_ODBC_POSTGRES is not set: run through scripts/con_postgres.sh"
    exit 77
fi
valor() { tr ';' '\n' <<<"$PRUEBA_ODBC_POSTGRES" | sed -n "s/^$1=//p"; }
host=$(valor Server); puerto=$(valor Port); controlador=$(valor Driver)
export PGPASSWORD="$(valor PWD)"
admin_sql() { psql -X -q -v ON_ERROR_STOP=1 -h "$host" -p "$puerto" -U "$(valor UID)" -d postgres -c "$1"; }

# Roles belong to the whole cluster: this run's names only, dropped at the end.
n=$$
dir=$(mktemp -d)
limpiar() {
    for b in guia_$n guia_traslado_$n; do admin_sql "DROP DATABASE IF EXISTS $b WITH (FORCE)" >/dev/null 2>&1 || true; done
    for r in ADMIN_$n OPERADOR_$n INVITADO_$n; do admin_sql "DROP ROLE IF EXISTS \"$r\"" >/dev/null 2>&1 || true; done
    rm -rf "$dir"
}
trap limpiar EXIT

admin_sql "CREATE ROLE \"ADMIN_$n\" LOGIN CREATEDB CREATEROLE PASSWORD 'secreto'"
O="Driver=$controlador;Server=$host;Port=$puerto;Database=guia_$n;UID=ADMIN_$n;PWD=secreto;"
"$app/creardemo" --servidor "$O"
# The demo's users under this run's names.
"$sqlado" "Provider=MSDASQL;$O" "UPDATE TA_USUARIOS SET nombre = RTRIM(nombre) + '_$n'" >/dev/null
"$sqlado" "Provider=MSDASQL;$O" "UPDATE TA_TAREAS SET USUARIO = RTRIM(USUARIO) + '_$n'" >/dev/null
printf 'OPERADOR_%s=operador1\nINVITADO_%s=invitado1\n' $n $n | "$app/creardemo" --usuarios --servidor "$O" | tee "$dir/usuarios.txt"
grep -q "^OPERADOR_$n: usuario creado; usuario" "$dir/usuarios.txt"
grep -q "^ADMIN_$n: usuario conservado; administrador" "$dir/usuarios.txt"

# The driver named once in the INI file, no export.
printf '[ODBC]\nSQLServer=%s\n' "$(tr -d '{}' <<<"$controlador")" >"$dir/CN000p.INI"
export SUITE_CARPETA_INI="$dir" QT_QPA_PLATFORM=offscreen
unset SUITE_ODBC_SQLSERVER
"$app/ParametrosIVA" "@Server=$host,$puerto;@DbName=guia_$n;@Usuario=OPERADOR_$n;@Password=operador1;" --captura "$dir/operador.png"
[ -s "$dir/operador.png" ]
if "$app/ParametrosIVA" "@Server=$host,$puerto;@DbName=guia_$n;@Usuario=INVITADO_$n;@Password=invitado1;" \
        --captura "$dir/invitado.png" 2>"$dir/invitado.txt"; then :; fi
[ ! -e "$dir/invitado.png" ]
grep -q "NO TIENE ACCESO" "$dir/invitado.txt"

# A company file onto the server, and back.
"$app/creardemo" "$dir/ARCHIVO.db" >/dev/null
T="Provider=MSDASQL;Driver=$controlador;Server=$host;Port=$puerto;Database=guia_traslado_$n;UID=ADMIN_$n;PWD=secreto;"
"$app/trasladar" "PROVIDER=SQLOLEDB;Server=sqlite:$dir;Database =ARCHIVO;" "$T" >"$dir/ida.txt"
"$app/trasladar" "$T" "PROVIDER=SQLOLEDB;Server=sqlite:$dir;Database =VUELTA;" >"$dir/vuelta.txt"
! grep -q DISTINTA "$dir/ida.txt" "$dir/vuelta.txt"
[ "$("$sqlado" "$T" "SELECT COUNT(*) FROM MA_CUENTAS" 2>/dev/null | sed -n 2p)" = "$(sqlite3 "$dir/ARCHIVO.db" "SELECT COUNT(*) FROM MA_CUENTAS")" ]
echo "server guide walked"
