#!/usr/bin/env bash
# prueba_sqlado.sh SQLADO locales|postgres: runs sqlado on the embedded engine, on SQLite
# through its ODBC driver and on SQL Server through FreeTDS (no server here: the driver's
# error), or on the PostgreSQL server of PRUEBA_ODBC_POSTGRES. Exit 77: skipped.
set -u
sqlado="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fallos=0

# caso NAME EXIT TEXT STRING STATEMENT: sqlado ends with EXIT and its output holds TEXT.
caso() {
    local nombre="$1" salida="$2" texto="$3"
    "$sqlado" "$4" "$5" >"$tmp/out" 2>&1
    local rc=$?
    if [ "$rc" -ne "$salida" ] || ! grep -qF -- "$texto" "$tmp/out"; then
        echo "FAIL $nombre: exit $rc (expected $salida), looked for: $texto"
        sed 's/^/    /' "$tmp/out"
        fallos=$((fallos + 1))
    elif grep -qF "Secreto99" "$tmp/out"; then
        echo "FAIL $nombre: the password shows"
        fallos=$((fallos + 1))
    else
        echo "ok   $nombre"
    fi
}

hay_controlador() { odbcinst -q -d -n "$1" >/dev/null 2>&1; }

case "$2" in
locales)
    : >"$tmp/empresa.db"
    caso embebido 0 "Conectado a SQLite" "PROVIDER=SQLOLEDB;Server=sqlite:$tmp;Database =empresa;UId=sa;Pwd=Secreto99;" \
        "SELECT 6 * 7 AS r"
    caso embebido-filas 0 "42" "PROVIDER=SQLOLEDB;Server=sqlite:$tmp;Database =empresa;" "SELECT 6 * 7 AS r"
    if hay_controlador SQLite3; then
        caso sqlite-odbc 0 "Conectado a SQLite" "Provider=MSDASQL;Driver={SQLite3};Database=$tmp/odbc.db;PWD=Secreto99;" \
            "CREATE TABLE T (a varchar(10))"
        caso sqlite-odbc-alta 0 "Filas afectadas: 1" "Provider=MSDASQL;Driver={SQLite3};Database=$tmp/odbc.db;" \
            "INSERT INTO T VALUES ('Ñandú')"
        caso sqlite-odbc-filas 0 "Ñandú" "Provider=MSDASQL;Driver={SQLite3};Database=$tmp/odbc.db;" "SELECT a FROM T"
        # A server with no rules of the dialect: said before the statement goes as written.
        caso sqlite-odbc-aviso 0 "La sentencia se envía tal como está escrita." \
            "Provider=MSDASQL;Driver={SQLite3};Database=$tmp/odbc.db;" "SELECT a FROM T"
    else
        echo "skip sqlite-odbc: the SQLite3 ODBC driver is not installed (apt-get install libsqliteodbc)"
    fi
    if hay_controlador FreeTDS; then
        caso sql-server 1 "SQLState 08S01" "PROVIDER=SQLOLEDB;Server=127.0.0.1,1;Database =empresa;UId=sa;Pwd=Secreto99;" \
            "SELECT 1"
    else
        echo "skip sql-server: the FreeTDS ODBC driver is not installed (apt-get install tdsodbc)"
    fi
    ;;
postgres)
    if [ -z "${PRUEBA_ODBC_POSTGRES:-}" ]; then
        echo "skip: PRUEBA_ODBC_POSTGRES is not set (run the tests with scripts/test.sh)"
        exit 77
    fi
    pg="Provider=MSDASQL;${PRUEBA_ODBC_POSTGRES%;};Database=postgres;"
    caso postgres 0 "Conectado a PostgreSQL" "$pg" "SELECT 'Ñandú' AS t"
    caso postgres-filas 0 "Ñandú" "$pg" "SELECT 'Ñandú' AS t"
    caso postgres-error 1 "SQLState 42P01" "$pg" "SELECT * FROM no_existe"
    clave="$(printf '%s' "$PRUEBA_ODBC_POSTGRES" | sed -n 's/.*PWD=\([^;]*\).*/\1/p')"
    "$sqlado" "$pg" "SELECT 1" >"$tmp/out" 2>&1
    if [ -n "$clave" ] && grep -qF "$clave" "$tmp/out"; then
        echo "FAIL postgres: the password shows"
        fallos=$((fallos + 1))
    fi
    ;;
esac
[ "$fallos" -eq 0 ]
