# Debian's archive for the roots and builds the tools make: the one this
# system's apt takes bookworm from, which holds every release, or MIRROR.
# Sourced, not run; wymagaj_lustra stops the script where there is none.

lustro=${MIRROR:-$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 2>/dev/null |
    awk '$2 == "bookworm" { print $1; exit }')}

wymagaj_lustra() {
    if [[ -z $lustro ]]; then
        echo "$0: apt's sources name no archive of bookworm (apt-get update, or set MIRROR)" >&2
        exit 2
    fi
}
