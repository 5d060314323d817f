"""Prints the C++ for a schema: one header a message, fwd.h, enums.h, all.h and the field tables.

Headers hold only storage and accessors. Comparing, merging and printing are done once, in engine/wire/, from those
tables; reading and writing are compiled for each class from its list of fields (engine/wire/field_codecs.h).

Hand-written members live in members/ beside the .proto file, under the snake_case name of a class or of an interface
that it implements: NAME.inc is included in the public section of the class, NAME.h ahead of the class.
A line "// base: TYPE" in NAME.inc gives the class a further base.
"""

import re

from model import snake

MESSAGES_PER_SOURCE = 24  # Keeps each source file to a few seconds of compiling.


class Emitter:
    def __init__(self, messages, enums, proto, source_root, prefix, namespace):
        self.messages, self.enums = messages, enums
        self.source_root, self.prefix, self.namespace = source_root, prefix, namespace
        self.home = proto.parent.relative_to(source_root).as_posix()
        self.banner = f"// Generated from {self.home}/{proto.name}. Do not edit."

    def files(self):
        """File name -> text."""
        files = {f"{snake(message.cls)}.h": self._message_header(message) for message in self.messages}
        includes = [f"{self.prefix}/{name}" for name in files]
        files["all.h"] = self._file(includes, [
            "/// Every message class of the schema, in file order.",
            "std::span<const ::orvessa::engine::MessageType> AllMessageTypes();"])
        files["fwd.h"] = self._file([], [f"enum class {enum.name} : int;" for enum in self.enums] +
                                    [f"class {message.cls};" for message in self.messages])
        files["enums.h"] = self._file(["engine/wire/enum_names.h"],
                                      [line for enum in self.enums for line in self._enum(enum)])
        files["all.cpp"] = self._file([f"{self.prefix}/all.h", f"{self.prefix}/enums.h"], self._index(), False)
        for number, start in enumerate(range(0, len(self.messages), MESSAGES_PER_SOURCE)):
            part = slice(start, start + MESSAGES_PER_SOURCE)
            files[f"tables_{number}.cpp"] = self._file([*includes[part], "engine/wire/field_codecs.h"],
                                                       self._tables(self.messages[part]), False)
        return files

    def _file(self, includes, body, header=True):
        lines = [self.banner] + (["#pragma once"] if header else []) + [""]
        lines += [f'#include "{path}"' for path in dict.fromkeys(includes)]
        return "\n".join(lines + ["", f"namespace {self.namespace} {{", ""] + body + ["", "}", ""])

    def _enum(self, enum):
        return ([f"enum class {enum.name} : int {{"] + [f"  {member} = {number}," for member, _, number in enum.values] +
                ["};", f"std::span<const ::orvessa::engine::EnumValueName> SchemaNames({enum.name});", ""])

    def _hand_written(self, message, extension):
        paths = [f"{self.home}/members/{snake(name)}{extension}" for name in [*message.interfaces, message.cls]]
        return [path for path in paths if (self.source_root / path).exists()]

    def _cpp(self, value_type):
        # Qualified, because an accessor such as Rotation() hides the type of the same name.
        return f"::{self.namespace}::{value_type.name}" if value_type.kind in ("enum", "message") else value_type.name

    def _storage(self, field):
        value = self._cpp(field.type)
        if field.shape == "map":
            return f"::orvessa::OrderedMap<{self._cpp(field.key)}, {value}>"
        if field.shape == "list":
            return f"std::vector<{value}>"
        return f"::orvessa::engine::SubMessage<{value}>" if field.type.kind == "message" else value

    def _accessors(self, field, overrides):
        name, slot, storage, value = field.accessor, f"{field.name}_", self._storage(field), self._cpp(field.type)
        by_value = field.shape == "single" and field.type.kind in ("number", "enum")
        lines = [f"static constexpr int {field.constant} = {field.number};",
                 f"{storage if by_value else f'const {storage}&'} {name}() const"
                 f"{' override' if name in overrides else ''} {{ return {slot}; }}"]
        if field.shape != "single":
            return lines + [f"{storage}& Mutable{name}() {{ return {slot}; }}"]
        if field.type.kind == "message":
            return lines + [f"{value}& Mutable{name}() {{ return {slot}.Mutable(); }}",
                            f"void Set{name}({value} value) {{ {slot}.Set(std::move(value)); }}",
                            f"void Set{name}(std::shared_ptr<const {value}> value) {{ {slot}.Share(std::move(value)); }}",
                            f"void Clear{name}() {{ {slot} = {{}}; }}"]
        given = "value" if by_value else "std::move(value)"
        return lines + [f"void Set{name}({value} value) {{ {slot} = {given}; MarkPresent({field.bit}); }}",
                        f"bool Has{name}() const {{ return IsPresent({field.bit}); }}",
                        f"void Clear{name}() {{ {slot} = {{}}; MarkAbsent({field.bit}); }}"]

    def _message_header(self, message):
        cls = message.cls
        includes = ["engine/schema/public_event.h" if message.event else "engine/wire/message.h",
                    "engine/wire/containers.h", f"{self.prefix}/fwd.h"]
        includes += [f"{self.home}/{snake(name)}.h" for name in message.interfaces]
        for field in message.fields:
            if field.type.kind in ("enum", "message"):
                includes.append(f"{self.prefix}/{'enums' if field.type.kind == 'enum' else snake(field.type.name)}.h")
        bases = [f"::orvessa::engine::{'PublicEvent' if message.event else 'Message'}", *message.interfaces]
        for path in self._hand_written(message, ".inc"):
            bases += re.findall(r"^// base: (\S+)", (self.source_root / path).read_text(), re.MULTILINE)
        overrides = sum(message.interfaces.values(), ["Timestamp"] if message.event else [])

        members = [f'static constexpr std::string_view kEventId = "{message.event}";'] if message.event else []
        members += [
            "static const ::orvessa::engine::MessageDescriptor kDescriptor;",
            "const ::orvessa::engine::MessageDescriptor& Descriptor() const override;", "",
            f"{cls}() = default;",
            "/// Throws ParseError when the bytes are not a valid encoding.",
            f"static {cls} Parse(std::span<const std::uint8_t> bytes);",
            f"{cls} Clone() const;"]
        for field in message.fields:
            members += [""] + self._accessors(field, overrides)
        body = [f"/// {line}" for line in message.doc]
        body += [f"class {cls} final : {', '.join('public ' + base for base in bases)} {{", " public:"]
        body += [f"  {line}".rstrip() for line in members]
        for path in self._hand_written(message, ".inc"):
            body += ["", " public:", f'#include "{path}"']
        body += ["", " private:", "  static const ::orvessa::engine::FieldDescriptor kFields[];"] if message.fields else []
        body += [f"  {self._storage(field)} {field.name}_{{}};" for field in message.fields]
        # Named here, where the fields may be, so that a class holding this one calls its reading, sizing and writing
        # directly rather than through the descriptor.
        fields = "".join(f", ::orvessa::engine::wire::FieldOf<&{cls}::{field.name}_, {field.number}, {field.bit}, "
                         f"{str(field.implicit).lower()}>" for field in message.fields)
        body += ["", " public:", f"  using WireCoder = ::orvessa::engine::wire::Coder<{cls}{fields}>;"]
        return self._file(includes + self._hand_written(message, ".h"), body + ["};"])

    def _index(self):
        lines = ["using ::orvessa::engine::EnumValueName;", "using ::orvessa::engine::MessageType;"]
        for enum in self.enums:
            lines += ["", f"std::span<const EnumValueName> SchemaNames({enum.name}) {{",
                      "  static constexpr EnumValueName kNames[] = {"]
            lines += [f'      {{{number}, "{text}"}},' for _, text, number in enum.values]
            lines += ["  };", "  return kNames;", "}"]
        lines += ["", "std::span<const MessageType> AllMessageTypes() {", "  static constexpr MessageType kTypes[] = {"]
        return lines + [f"      &{message.cls}::kDescriptor," for message in self.messages] + ["  };", "  return kTypes;", "}"]

    def _tables(self, messages):
        lines = [f"using ::orvessa::engine::{name};" for name in
                 ("DescribeField", "FieldDescriptor", "MessageDescriptor", "NewMessage", "wire::kCoderOf")]
        for message in messages:
            cls = message.cls
            lines.append("")
            if message.fields:
                lines.append(f"constinit const FieldDescriptor {cls}::kFields[] = {{")
                lines += [f'    DescribeField<{cls}, &{cls}::{field.name}_>("{field.name}", {field.number}, {field.bit}, '
                          f"{str(field.implicit).lower()})," for field in message.fields]
                lines.append("};")
            lines += [f'constinit const MessageDescriptor {cls}::kDescriptor{{"{message.name}", "{message.event}", '
                      f"{'kFields' if message.fields else '{}'}, &NewMessage<{cls}>, kCoderOf<{cls}::WireCoder>}};",
                      f"const MessageDescriptor& {cls}::Descriptor() const {{ return kDescriptor; }}",
                      f"{cls} {cls}::Parse(std::span<const std::uint8_t> bytes) "
                      f"{{ {cls} message; message.MergeFrom(bytes); return message; }}",
                      f"{cls} {cls}::Clone() const {{ return *this; }}"]
        return lines
