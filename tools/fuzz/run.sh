#!/usr/bin/env bash
# Builds the fuzzers with clang and libFuzzer under AddressSanitizer and runs each for a while:
#   tools/fuzz/run.sh [SECONDS]        (default 60 a fuzzer)
# Needs clang++-14 and libclang-rt-14-dev. New inputs go to the corpus folders beside this script;
# keep the ones that found a fault (libFuzzer writes them as crash-*) as corpus files, since the
# play tests replay every corpus file under the normal build.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/build/fuzz"
seconds="${1:-60}"
mkdir -p "$out"
cxx="${CXX_FUZZ:-clang++-14}"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root/src")

"$cxx" "${flags[@]}" -o "$out/reply_fuzz" "$here/reply_fuzz.cpp" \
    "$root/src/net/reply_records.cpp" "$root/src/net/request_protocol.cpp" \
    "$root/src/net/operations.cpp" "$root/src/net/form_values.cpp" "$root/src/engine/http.cpp"

for fuzzer in reply; do
    corpus="$here/corpus/$fuzzer"
    work="$out/corpus-$fuzzer"
    mkdir -p "$work"
    (cd "$out" && "./${fuzzer}_fuzz" -max_total_time="$seconds" -max_len=4096 \
        -dict="$here/$fuzzer.dict" "$work" "$corpus")
done
