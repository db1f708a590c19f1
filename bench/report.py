#!/usr/bin/env python3
"""Measures the launcher's cost and prints the table of docs/performance.md.
Run by scripts/benchmark, which builds what it measures first."""
import datetime
import json
import os
import re
import subprocess
import sys

HOST = "build/host"
WORK = os.path.join(HOST, "performance")
INPUTS = ["typical", "longest", "clusters", "quoted"]
TYPICAL_ARGS = ["-p", "-l", "2", "-c", "14.7456", "app.hex"]


def run(command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs)


def instructions(name, command, toggle=None):
    """Instructions counted by callgrind: the whole run, or only inside toggle."""
    out = os.path.join(WORK, name + ".callgrind")
    options = ["--toggle-collect=" + toggle] if toggle else []
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + options + command,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(out) as f:
        return int(re.search(r"^totals: (\d+)", f.read(), re.M).group(1))


def tail_bytes(name):
    return int(run([HOST + "/argument_path_count", "ours", name, "1"]).stdout.split()[0])


def argument_path():
    rows = []
    benchmark = json.loads(run([HOST + "/argument_path_benchmark", "--benchmark_format=json",
                                "--benchmark_min_time=0.5"]).stdout)
    seconds = {b["name"]: 1e9 / b["bytes_per_second"] for b in benchmark["benchmarks"]}
    for name in INPUTS:
        size = tail_bytes(name)
        repeats = 1000 if size < 1000 else 20
        def count(label, toggle):
            way = "conventional" if label == "conventional" else "ours"
            command = [HOST + "/argument_path_count", way, name, str(repeats)]
            return instructions(f"{label}-{name}", command, toggle) / repeats
        ours = count("ours", "measured_ours")
        conventional = count("conventional", "measured_conventional")
        rules = count("rules", "applyOption*")  # the option rules, run alike by both
        rows.append(dict(name=name, bytes=size, ours=ours, conventional=conventional, rules=rules,
                         ours_ns=seconds["ours/" + name], conventional_ns=seconds["conventional/" + name]))
    return rows


def whole_process():
    tolvex = instructions("tolvex", [HOST + "/tolvex"] + TYPICAL_ARGS)
    true = instructions("true", ["/bin/true"])
    export = os.path.join(WORK, "hyperfine.json")
    run(["hyperfine", "-N", "--warmup", "50", "--runs", "1000", "--export-json", export,
         " ".join([HOST + "/tolvex"] + TYPICAL_ARGS), "/bin/true"])
    with open(export) as f:
        means = [r["mean"] for r in json.load(f)["results"]]
    return tolvex, true, means[0], means[1]


def shipped_file():
    path = "build/win32/tolvex.exe"
    sections = []
    for line in run(["i686-w64-mingw32-objdump", "-h", path]).stdout.splitlines():
        fields = line.split()
        if len(fields) >= 3 and fields[0].isdigit():
            sections.append((fields[1], int(fields[2], 16)))
    return os.path.getsize(path), sections


def main():
    os.makedirs(WORK, exist_ok=True)
    rows = argument_path()
    tolvex, true, tolvex_s, true_s = whole_process()
    size, sections = shipped_file()

    print(f"Measured {datetime.date.today()} by scripts/benchmark.\n")
    print("## The argument path: split, scan, apply\n")
    print("| input | bytes | ours: instructions | per byte | ns per byte | conventional: instructions"
          " | per byte | ns per byte | conventional / ours | the same without the shared option rules |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for r in rows:
        ratio = r["conventional"] / r["ours"]
        without = (r["conventional"] - r["rules"]) / (r["ours"] - r["rules"])
        print(f"| {r['name']} | {r['bytes']} | {r['ours']:.0f} | {r['ours'] / r['bytes']:.2f} | "
              f"{r['ours_ns']:.2f} | {r['conventional']:.0f} | {r['conventional'] / r['bytes']:.2f} | "
              f"{r['conventional_ns']:.2f} | {ratio:.2f} | {without:.2f} |")
    print("\nThe option rules (`applyOption` with its number conversions) run alike on both sides:"
          " " + ", ".join(f"{r['name']} {r['rules']:.0f}" for r in rows) + " instructions.\n")
    print("## The whole process\n")
    print("| | instructions | mean wall time |")
    print("|---|---:|---:|")
    print(f"| `build/host/tolvex {' '.join(TYPICAL_ARGS)}` | {tolvex} | {tolvex_s * 1e3:.3f} ms |")
    print(f"| `/bin/true` | {true} | {true_s * 1e3:.3f} ms |")
    print(f"| ratio | {tolvex / true:.3f} | {tolvex_s / true_s:.2f} |\n")
    print("## The shipped file\n")
    print(f"`build/win32/tolvex.exe`, stripped: {size} bytes ({size / 1024:.1f} KiB).\n")
    print("| section | bytes |")
    print("|---|---:|")
    for name, length in sections:
        print(f"| {name} | {length} |")


if __name__ == "__main__":
    sys.exit(main())
