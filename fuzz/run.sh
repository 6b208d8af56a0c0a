#!/usr/bin/env bash
# Runs every fuzz target for a bounded time with its seed corpus and dictionary, then writes
# what happened (executions, coverage, corpus, crashes) to <build>/summary.txt.
#   fuzz/run.sh build/fuzz 60
# New inputs collect in <build>/corpus/<target> (kept between runs; the seeds in fuzz/corpus and
# the game's assets stay as they are); anything that failed is written to
# <build>/artifacts/<target>/.
set -uo pipefail
build=${1:?usage: run.sh BUILD_DIR [SECONDS]}
seconds=${2:-60}
source_dir=$(cd "$(dirname "$0")" && pwd)
targets=(scene_loader player_data rich_text)
summary="$build/summary.txt"
failed=0

# The loader also starts from the game's own scenes and templates, so its seeds grow with the game.
seeds_for() {
    echo "$source_dir/corpus/$1"
    if [ "$1" = scene_loader ]; then
        echo "$source_dir/../assets/scenes"
        echo "$source_dir/../assets/resources"
    fi
}

dictionary_for() {
    local target=$1 out="$build/$1.dict"
    cp "$source_dir/$target.dict" "$out"
    if [ "$target" = scene_loader ]; then
        "$build/fuzz/fuzz_dictionary" >>"$out"
    fi
    echo "$out"
}

printf '%-14s %8s %12s %8s %8s %8s %8s\n' target seconds executions cov ft corpus crashes >"$summary"
for target in "${targets[@]}"; do
    binary="$build/fuzz/${target}_fuzzer"
    work="$build/corpus/$target"
    artifacts="$build/artifacts/$target"
    log="$build/$target.log"
    mkdir -p "$work" "$artifacts"
    before=$(find "$artifacts" -type f | wc -l)
    echo "== $target: ${seconds}s"
    "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -dict="$(dictionary_for "$target")" -artifact_prefix="$artifacts/" \
        "$work" $(seeds_for "$target") >"$log" 2>&1
    status=$?
    executions=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    last=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corpus=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
    crashes=$(($(find "$artifacts" -type f | wc -l) - before))
    printf '%-14s %8s %12s %8s %8s %8s %8s\n' "$target" "$seconds" "${executions:-?}" "${cov:-?}" \
        "${ft:-?}" "${corpus:-?}" "$crashes" >>"$summary"
    if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
        failed=1
        echo "$target failed (exit $status); the input is in $artifacts, the report in $log:"
        grep -E 'ERROR:|SUMMARY:|fuzz property broken|Test unit written' "$log" | head -5
    fi
done
cat "$summary"
exit "$failed"
