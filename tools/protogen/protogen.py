#!/usr/bin/env python3
"""Generates lean C++ message classes from a .proto file. CMake runs it through orvessa_generate_messages()."""

import argparse
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True

from emit import Emitter  # noqa: E402
from model import SchemaError, load  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("proto", type=Path)
    parser.add_argument("--protoc", default="protoc")
    parser.add_argument("--source-root", type=Path, required=True, help="where hand-written includes start")
    parser.add_argument("--output-root", type=Path, required=True, help="where generated includes start")
    parser.add_argument("--prefix", required=True, help="folder of the generated files, such as engine/messages")
    parser.add_argument("--namespace", required=True)
    parser.add_argument("--list", action="store_true", help="print the files as a CMake list instead of writing them")
    options = parser.parse_args()

    try:
        messages, enums = load(options.proto, options.protoc)
    except (SchemaError, subprocess.CalledProcessError) as error:
        sys.exit(f"{options.proto}: {error}")
    files = Emitter(messages, enums, options.proto, options.source_root, options.prefix, options.namespace).files()
    folder = options.output_root / options.prefix
    if options.list:
        print(";".join(str(folder / name) for name in files), end="")
        return
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in files.items():
        path = folder / name
        if not path.exists() or path.read_text() != text:  # An untouched file causes no recompilation.
            path.write_text(text)


if __name__ == "__main__":
    main()
