# Used by scripts/test: runs the tests in a network namespace of their own whose only interface
# is loopback, so nothing in them reaches beyond the machine and a look-up of an outside name
# fails at once. Root makes one directly; anyone else through a user namespace, mapped back to
# their own user inside, because the database server refuses to run as root. Where the machine
# allows neither, the tests run on its network as before.

brevix_isolation=()

# Fills brevix_isolation with the command prefix that enters the namespace and brings loopback
# up, trying it first; leaves it empty when the machine allows no namespace.
brevix_isolation_pick() {
    command -v unshare >/dev/null 2>&1 && command -v ip >/dev/null 2>&1 || return 0
    local candidate=()
    if [ "$(id -u)" -eq 0 ]; then
        candidate=(unshare --net -- bash -c 'ip link set lo up && exec "$@"' bash)
    else
        candidate=(unshare --map-root-user --net -- bash -c
            'ip link set lo up && exec unshare --map-user="$0" --map-group="$1" -- "${@:2}"'
            "$(id -u)" "$(id -g)")
    fi
    if "${candidate[@]}" true >/dev/null 2>&1; then
        brevix_isolation=("${candidate[@]}")
    fi
}

# Runs the command in place of this shell inside the namespace, with BREVIX_TEST_ISOLATED set;
# returns, after saying so, when there can be none.
brevix_exec_isolated() {
    brevix_isolation_pick
    if [ ${#brevix_isolation[@]} -eq 0 ]; then
        echo "Tests run on the machine's network: it allows no private network namespace here."
        return 0
    fi
    exec "${brevix_isolation[@]}" env BREVIX_TEST_ISOLATED=1 "$@"
}
