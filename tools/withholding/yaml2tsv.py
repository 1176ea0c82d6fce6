#!/usr/bin/env python3
"""Converts one edition of the monthly withholding-tax table (月額表) from its
structured YAML form into the program's own table file.

    python3 tools/withholding/yaml2tsv.py monthly-2020-01-01.yaml > share/withholding/monthly-2020-01-01.tsv

The YAML holds `metadata` (maxDependents, dependentsOverMaxAdjustment.
perExtraDependentDeduction), `general` (the 甲 column: per row lowerLimit, the
tax for 0..maxDependents dependants, optionally overLowerLimitRate) and
`default` (the 乙 column: lowerLimit, amount, optionally overLowerLimitRate).

The output is tab-separated text, one row a line (see pay/withholding.h):
    from<TAB>YYYY-MM-DD
    max-dependants<TAB>7
    extra-dependant-deduction<TAB>1610
    kou<TAB>lower limit<TAB>tax for 0 .. 7 dependants[<TAB>rate]
    otsu<TAB>lower limit<TAB>tax[<TAB>rate]
Rates are written as the decimal text of the table (0.2042), never rounded.
The edition's start date is taken from the file name.
Needs PyYAML (Debian: python3-yaml). Run once per edition; the result is
committed.
"""
import os
import re
import sys

import yaml


def rate_text(value):
    text = repr(float(value))
    if not re.fullmatch(r"0\.\d+", text):
        sys.exit(f"unexpected rate {value!r}")
    return text


def main(path):
    m = re.search(r"(\d{4}-\d{2}-\d{2})", os.path.basename(path))
    if not m:
        sys.exit("the file name must carry the edition's start date YYYY-MM-DD")
    with open(path, encoding="utf-8") as f:
        data = yaml.safe_load(f)
    meta = data["metadata"]
    max_dep = int(meta["maxDependents"])
    extra = int(meta["dependentsOverMaxAdjustment"]["perExtraDependentDeduction"])
    out = [f"# 給与所得の源泉徴収税額表 月額表, in force from {m.group(1)}",
           f"# converted from {os.path.basename(path)} by tools/withholding/yaml2tsv.py",
           f"from\t{m.group(1)}",
           f"max-dependants\t{max_dep}",
           f"extra-dependant-deduction\t{extra}"]
    last = None
    for row in data["general"]:
        lower = int(row["lowerLimit"])
        if last is not None and lower <= last:
            sys.exit(f"general: lower limits not ascending at {lower}")
        last = lower
        deps = row["dependents"]
        if [int(d["count"]) for d in deps] != list(range(max_dep + 1)):
            sys.exit(f"general {lower}: dependant counts are not 0..{max_dep}")
        fields = ["kou", str(lower)] + [str(int(d["amount"])) for d in deps]
        if "overLowerLimitRate" in row:
            fields.append(rate_text(row["overLowerLimitRate"]))
        out.append("\t".join(fields))
    last = None
    for row in data["default"]:
        lower = int(row["lowerLimit"])
        if last is not None and lower <= last:
            sys.exit(f"default: lower limits not ascending at {lower}")
        last = lower
        fields = ["otsu", str(lower), str(int(row["amount"]))]
        if "overLowerLimitRate" in row:
            fields.append(rate_text(row["overLowerLimitRate"]))
        out.append("\t".join(fields))
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: yaml2tsv.py EDITION.yaml > EDITION.tsv")
    main(sys.argv[1])
