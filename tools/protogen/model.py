"""Reads a .proto file, through protoc's descriptors, into the plain records that emit.py prints.

Comment lines in the .proto file steer the generator. Above a message:
  @class NAME                  the C++ class is called NAME
  @event ID                    the class is a PublicEvent with this id
  @implements BASE [GETTER...] the class also derives from BASE, whose pure virtual GETTERs are field accessors
Above a field:
  @accessor NAME               the accessors are named after NAME
"""

import re
import subprocess
import tempfile
from collections import defaultdict
from dataclasses import dataclass, field
from pathlib import Path

SCALARS = {1: "double", 2: "float", 3: "std::int64_t", 5: "std::int32_t", 8: "bool", 9: "std::string",
           12: "std::vector<std::uint8_t>"}
TYPE_MESSAGE, TYPE_ENUM, LABEL_REPEATED = 11, 14, 3


class SchemaError(Exception):
    pass


@dataclass
class Type:
    kind: str  # "number", "blob" (string or bytes), "enum" or "message"
    name: str


@dataclass
class Field:
    name: str
    number: int
    accessor: str
    constant: str
    shape: str  # "single", "list" or "map"
    type: Type
    key: Type = None
    bit: int = -1  # Presence bit, for single fields other than sub-messages.
    implicit: bool = False  # proto3: a zero value is not written.


@dataclass
class Message:
    name: str
    cls: str
    doc: list
    event: str
    interfaces: dict
    fields: list = field(default_factory=list)


@dataclass
class Enum:
    name: str
    values: list  # (member name, schema name, number)


def snake(name):
    """KeyPointPose2dResult -> key_point_pose2d_result, HolisticPose3DResult -> holistic_pose3d_result."""
    name = re.sub(r"(?<=\d)D(?![a-z])", "d", name)
    return re.sub(r"(?<=[a-z\d])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])", "_", name).lower()


def accessor_name(name):
    return re.sub(r"(?:^|_|(?<=\d))([a-z])", lambda match: match[1].upper(), name).replace("_", "")


def enum_member_name(enum, value):
    """POSEPRESENCESTATUS_TOO_FAR -> TooFar."""
    value = re.sub("^" + "_?".join(enum) + "_(?=.)", "", value, flags=re.IGNORECASE)
    member = ""
    for before, letter in zip("_" + value, value):
        if letter != "_":
            member += letter if before.islower() else letter.lower() if before.isupper() else letter.upper()
    return member


def _varint(data, at):
    value = shift = 0
    while True:
        value |= (data[at] & 0x7F) << shift
        shift += 7
        at += 1
        if data[at - 1] < 0x80:
            return value, at


def _decode(data):
    """Field number -> values. Descriptors use varints and length-delimited values only."""
    record, at = defaultdict(list), 0
    while at < len(data):
        key, at = _varint(data, at)
        value, at = _varint(data, at)
        if key & 7 == 2:
            value, at = data[at:at + value], at + value
        record[key >> 3].append(value)
    return record


def _text(record, number):
    return record[number][0].decode() if record[number] else ""


def _comments(file):
    """Descriptor path -> the comment lines above that declaration."""
    comments = defaultdict(list)
    for location in map(_decode, _decode(file[9][0])[1]):
        if location[3]:
            packed, path, at = location[1][0], [], 0
            while at < len(packed):
                step, at = _varint(packed, at)
                path.append(step)
            comments[tuple(path)] = [line.strip() for line in _text(location, 3).strip().splitlines()]
    return comments


def _directives(lines, name):
    return [line.split()[1:] for line in lines if line.startswith(f"@{name} ")]


def _directive(lines, name, default):
    return next((words[0] for words in _directives(lines, name)), default)


def _type_of(descriptor, classes):
    kind = descriptor[5][0]
    if kind in SCALARS:
        return Type("blob" if kind in (9, 12) else "number", SCALARS[kind])
    if kind not in (TYPE_MESSAGE, TYPE_ENUM) or _text(descriptor, 6) not in classes:
        raise SchemaError(f"field {_text(descriptor, 1)}: unsupported or nested type")
    return Type("enum" if kind == TYPE_ENUM else "message", classes[_text(descriptor, 6)])


def _read_fields(message, descriptor, comments_of, classes, proto3):
    map_entries = {_text(nested, 1): nested for nested in map(_decode, descriptor[3])
                   if nested[7] and _decode(nested[7][0])[7]}
    for index, item in enumerate(map(_decode, descriptor[2])):
        name, repeated = _text(item, 1), item[4][0] == LABEL_REPEATED
        if item[7] or item[8] or item[9]:
            raise SchemaError(f"{message.name}.{name}: defaults, options and oneofs are not supported")
        plain = accessor_name(name) + ("_" if accessor_name(name) == message.cls else "")
        names = (name, item[3][0], _directive(comments_of(index), "accessor", plain), plain + "FieldNumber")
        if entry := map_entries.get(_text(item, 6).rpartition(".")[2]):
            key, value = (_type_of(_decode(part), classes) for part in entry[2])
            result = Field(*names, "map", value, key)
        else:
            result = Field(*names, "list" if repeated else "single", _type_of(item, classes))
        if proto3 and result.shape == "list" and result.type.kind in ("number", "enum"):
            raise SchemaError(f"{message.name}.{name}: lists are never written packed, as proto3 expects")
        message.fields.append(result)
    message.fields.sort(key=lambda item: item.number)
    for bit, item in enumerate(f for f in message.fields if f.shape == "single" and f.type.kind != "message"):
        if bit == 32:
            raise SchemaError(f"{message.name}: more than 32 scalar fields")
        item.bit, item.implicit = bit, proto3


def load(proto, protoc):
    """The messages and enums of a .proto file and of everything it imports."""
    with tempfile.TemporaryDirectory() as folder:
        output = Path(folder) / "descriptors"
        subprocess.run([protoc, f"-I{proto.parent}", f"-o{output}", "--include_imports", "--include_source_info",
                        proto.name], check=True)
        files = [_decode(file) for file in _decode(output.read_bytes())[1]]

    messages, enums, classes = [], [], {}
    for file in files:
        comments = _comments(file)
        package = "." + _text(file, 2) if file[2] else ""
        for item in map(_decode, file[5]):
            name = classes[f"{package}.{_text(item, 1)}"] = _text(item, 1)
            values = [(_text(value, 1), value[2][0]) for value in map(_decode, item[2])]
            enums.append(Enum(name, [(enum_member_name(name, text), text, number) for text, number in values]))
        descriptors = [_decode(item) for item in file[4]]
        for index, item in enumerate(descriptors):
            classes[f"{package}.{_text(item, 1)}"] = _directive(comments[4, index], "class", _text(item, 1))
        for index, item in enumerate(descriptors):
            lines, name = comments[4, index], _text(item, 1)
            message = Message(name, classes[f"{package}.{name}"], [line for line in lines if line[:1] != "@"],
                              _directive(lines, "event", ""),
                              {words[0]: words[1:] for words in _directives(lines, "implements")})
            _read_fields(message, item, lambda i: comments[4, index, 2, i], classes, _text(file, 12) == "proto3")
            messages.append(message)
    return messages, enums
