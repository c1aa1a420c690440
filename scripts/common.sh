# Shared settings of the project's scripts; sourced, not run.
# OSTREL_PYTHON picks the interpreter (default: Python 3.12), OSTREL_BUILD_DIR the build tree.

OSTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Prints the path of a working interpreter of the given version (3.12 by
# default), looking at PATH first and then at the pyenv installations.
ostrel_find_python() {
    local version="${1:-3.12}"
    local candidate
    for candidate in "python${version}" \
        $(ls -d "${PYENV_ROOT:-$HOME/.pyenv}"/versions/"${version}"*/bin/python"${version}" 2>/dev/null | sort -V -r) \
        "/usr/bin/python${version}" "/usr/local/bin/python${version}"; do
        if "$candidate" -c "import sys; sys.exit(sys.version_info[:2] != tuple(map(int, '${version}'.split('.'))))" \
            >/dev/null 2>&1; then
            command -v "$candidate" 2>/dev/null || echo "$candidate"
            return 0
        fi
    done
    echo "no python${version} found (set OSTREL_PYTHON)" >&2
    return 1
}

OSTREL_PYTHON="${OSTREL_PYTHON:-$(ostrel_find_python 3.12)}" || exit 1
# The interpreter's own path, whatever was named: CMake takes Python3_EXECUTABLE
# as a file, and a bare name (python3.13) or a pyenv shim would reach it as
# another interpreter or none. A pythonX.Y that does not run from PATH is looked
# up like the default.
ostrel_python_path() {
    "$1" -c 'import sys; print(sys.executable)' 2>/dev/null && return 0
    [[ "$1" =~ ^python([0-9]+\.[0-9]+)$ ]] || return 1
    local found
    found="$(ostrel_find_python "${BASH_REMATCH[1]}" 2>/dev/null)" || return 1
    "$found" -c 'import sys; print(sys.executable)'
}
ostrel_python="$(ostrel_python_path "$OSTREL_PYTHON")" \
    || { echo "no interpreter '${OSTREL_PYTHON}' found (set OSTREL_PYTHON)" >&2; exit 1; }
OSTREL_PYTHON="$ostrel_python"
OSTREL_BUILD_DIR="${OSTREL_BUILD_DIR:-$OSTREL_ROOT/build}"
OSTREL_JOBS="${OSTREL_JOBS:-$(nproc)}"
