# Used by scripts/test: a private PostgreSQL server for the database tests, in a fresh
# temporary folder, reachable on a Unix socket in that folder and on 127.0.0.1 at a free port.
# The tests find it through the BREVIX_TEST_PG_* variables; brevix_test_server_stop ends it.

brevix_test_server_dir=""
brevix_test_server_user=""

# The server refuses to run as root, so under root (as on CI) it runs as a system user.
brevix_test_server_as_user() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "$brevix_test_server_user" -- "$@"
    else
        "$@"
    fi
}

brevix_test_server_pick_user() {
    if [ "$(id -u)" -ne 0 ]; then
        brevix_test_server_user="$(id -un)"
        return 0
    fi
    brevix_test_server_user=brevixtest
    if ! getent passwd "$brevix_test_server_user" >/dev/null; then
        useradd --system --no-create-home --home-dir /nonexistent \
            --shell /usr/sbin/nologin "$brevix_test_server_user"
    fi
}

# Something answering on the port means it is taken.
brevix_test_server_port_is_free() {
    ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

brevix_test_server_free_port() {
    local port
    for _ in $(seq 1 50); do
        port=$((20000 + RANDOM % 40000))
        if brevix_test_server_port_is_free "$port"; then
            echo "$port"
            return 0
        fi
    done
    echo "No free port found for the test database server." >&2
    return 1
}

brevix_test_server_start() {
    local bin
    bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
    if [ -z "$bin" ]; then
        echo "PostgreSQL is not installed (package postgresql)." >&2
        return 1
    fi
    brevix_test_server_pick_user
    brevix_test_server_dir="$(mktemp -d "${TMPDIR:-/tmp}/brevix-pg.XXXXXX")"
    local password
    password="test-$RANDOM$RANDOM"
    printf '%s\n' "$password" >"$brevix_test_server_dir/password"
    chown -R "$brevix_test_server_user" "$brevix_test_server_dir"
    # Password checks on TCP, as a real server makes them; the socket trusts its owner.
    brevix_test_server_as_user "$bin/initdb" -D "$brevix_test_server_dir/data" -U brevix \
        --pwfile="$brevix_test_server_dir/password" --auth-local=trust \
        --auth-host=scram-sha-256 --encoding=UTF8 --locale=C.UTF-8 >/dev/null
    rm -f "$brevix_test_server_dir/password"
    local port attempt
    for attempt in 1 2 3; do
        port="$(brevix_test_server_free_port)"
        if brevix_test_server_as_user "$bin/pg_ctl" -D "$brevix_test_server_dir/data" -w \
            -l "$brevix_test_server_dir/server.log" \
            -o "-k $brevix_test_server_dir -h 127.0.0.1 -p $port -c max_connections=300" \
            start >/dev/null; then
            export BREVIX_TEST_PG_HOST=127.0.0.1
            export BREVIX_TEST_PG_PORT="$port"
            export BREVIX_TEST_PG_SOCKET_DIR="$brevix_test_server_dir"
            export BREVIX_TEST_PG_USER=brevix
            export BREVIX_TEST_PG_PASSWORD="$password"
            echo "Test database server on 127.0.0.1:$port (data in $brevix_test_server_dir)"
            return 0
        fi
        echo "Test database server did not start (attempt $attempt):" >&2
        tail -n 5 "$brevix_test_server_dir/server.log" >&2 || true
    done
    return 1
}

brevix_test_server_stop() {
    [ -n "$brevix_test_server_dir" ] || return 0
    local bin
    bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
    if [ -f "$brevix_test_server_dir/data/postmaster.pid" ]; then
        brevix_test_server_as_user "$bin/pg_ctl" -D "$brevix_test_server_dir/data" -m fast \
            -w stop >/dev/null || true
    fi
    rm -rf "$brevix_test_server_dir"
    brevix_test_server_dir=""
}
