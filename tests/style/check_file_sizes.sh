#!/bin/sh
# Every file of the toolkit (src/toolkit, its Qt face included) and of the
# page's script (web/page) holds fewer than 370 lines, and README.md fewer
# than 26 500 bytes: a file a maintainer can hold in the head, of one
# concern. Prints every file over its size, with its size, and fails.
#
#   check_file_sizes.sh SOURCE_DIR
set -eu
root=$1
cd "$root"
max_lines=369
max_readme_bytes=26499
status=0

long=$(find src/toolkit web/page -type f | LC_ALL=C sort | while IFS= read -r file; do
    lines=$(wc -l <"$file")
    if [ "$lines" -gt "$max_lines" ]; then
        echo "$file: $lines lines"
    fi
done)
if [ -n "$long" ]; then
    echo "a file of src/toolkit or web/page is $((max_lines + 1)) lines or more;"
    echo "split it by what its parts do, each file named for what lives in it:"
    echo "$long"
    status=1
fi

bytes=$(wc -c <README.md)
if [ "$bytes" -gt "$max_readme_bytes" ]; then
    echo "README.md is $((max_readme_bytes + 1)) bytes or more; what is not building,"
    echo "running, using or the languages belongs in docs/:"
    echo "README.md: $bytes bytes"
    status=1
fi

exit $status
