#!/usr/bin/env bash
# con_postgres.sh COMMAND...: runs COMMAND beside a PostgreSQL server of its own, a
# temporary cluster on loopback on a free port, stopped and removed when COMMAND ends,
# whatever its result. COMMAND finds the ODBC connection text (without a database) in
# PRUEBA_ODBC_POSTGRES, and a script that restarts the server in PRUEBA_PG_REINICIAR.
# Without the server or its ODBC driver, COMMAND runs without it and the tests that
# need it skip, saying why.
set -uo pipefail

CONTROLADOR="${PRUEBA_PG_CONTROLADOR:-PostgreSQL Unicode}"

aviso() { echo "con_postgres: $*" >&2; }

bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    aviso "no PostgreSQL server installed (apt-get install postgresql)"
    exec "$@"
fi
if ! odbcinst -q -d -n "$CONTROLADOR" >/dev/null 2>&1; then
    aviso "ODBC driver \"$CONTROLADOR\" not registered (apt-get install odbc-postgresql)"
    exec "$@"
fi

# initdb refuses to run as root: the cluster belongs to the server's own account.
como=()
dueno="$(id -un)"
if [ "$(id -u)" -eq 0 ]; then
    dueno=postgres
    id "$dueno" >/dev/null 2>&1 || dueno=nobody
    como=(runuser -u "$dueno" --)
fi

dir="$(mktemp -d /tmp/pg_pruebas.XXXXXX)"
chmod 700 "$dir"
[ "$(id -u)" -eq 0 ] && chown "$dueno" "$dir"

parar() {
    "${como[@]}" "$bin/pg_ctl" -D "$dir/datos" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
}
trap parar EXIT
trap 'exit 130' INT TERM

clave="$(head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n')"
printf '%s\n' "$clave" >"$dir/clave"
[ "$(id -u)" -eq 0 ] && chown "$dueno" "$dir/clave"
if ! "${como[@]}" "$bin/initdb" -D "$dir/datos" -U pruebas --pwfile="$dir/clave" -A scram-sha-256 \
        -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1; then
    cat "$dir/initdb.log" >&2
    aviso "initdb failed"
    parar
    trap - EXIT
    exec "$@"
fi
rm -f "$dir/clave"

puerto_libre() {
    local p
    for _ in $(seq 1 50); do
        p=$((20000 + RANDOM % 40000))
        ss -Htln "sport = :$p" 2>/dev/null | grep -q . || { echo "$p"; return 0; }
    done
    return 1
}

puerto=""
for _ in 1 2 3 4 5; do
    p="$(puerto_libre)" || break
    # fsync off: a throw-away cluster needs no durability, and tests run faster.
    if "${como[@]}" "$bin/pg_ctl" -D "$dir/datos" -l "$dir/servidor.log" -w -t 60 start \
            -o "-h 127.0.0.1 -p $p -k $dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
            >/dev/null 2>&1; then
        puerto="$p"
        break
    fi
done
if [ -z "$puerto" ]; then
    [ -f "$dir/servidor.log" ] && tail -n 20 "$dir/servidor.log" >&2
    aviso "the server did not start"
    parar
    trap - EXIT
    exec "$@"
fi

# Restarts the server on the same port, as an administrator would under a running program.
{
    echo '#!/usr/bin/env bash'
    printf '%q ' "${como[@]}" "$bin/pg_ctl" -D "$dir/datos" -m fast -w -t 60 restart
    echo '>/dev/null'
} >"$dir/reiniciar.sh"
chmod 755 "$dir/reiniciar.sh"
export PRUEBA_PG_REINICIAR="$dir/reiniciar.sh"
export PRUEBA_ODBC_POSTGRES="Driver={$CONTROLADOR};Server=127.0.0.1;Port=$puerto;UID=pruebas;PWD=$clave;"
aviso "PostgreSQL $("$bin/postgres" -V | awk '{print $3}') on 127.0.0.1:$puerto"
"$@"
