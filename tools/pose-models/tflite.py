"""A reader of the TFLite model file: a flatbuffer, read here field by field with no generated code.

Only the tables and fields that the converter needs are read. A flatbuffer table starts with a signed offset back to
its vtable; the vtable lists, for each field in schema order, the field's offset inside the table, 0 when absent.
"""

import struct

import numpy as np


class FormatError(ValueError):
    pass


class Table:
    def __init__(self, data, pos):
        self.data = data
        self.pos = pos
        if pos < 0 or pos + 4 > len(data):
            raise FormatError(f"table at {pos} lies outside the file")
        vtable = pos - struct.unpack_from("<i", data, pos)[0]
        if vtable < 0 or vtable + 4 > len(data):
            raise FormatError(f"vtable at {vtable} lies outside the file")
        self.vtable = vtable
        self.vsize = struct.unpack_from("<H", data, vtable)[0]

    def _field(self, index):
        entry = 4 + 2 * index
        if entry >= self.vsize:
            return 0
        return struct.unpack_from("<H", self.data, self.vtable + entry)[0]

    def has(self, index):
        return self._field(index) != 0

    def scalar(self, index, fmt, default=0):
        offset = self._field(index)
        if not offset:
            return default
        return struct.unpack_from("<" + fmt, self.data, self.pos + offset)[0]

    def _indirect(self, index):
        offset = self._field(index)
        if not offset:
            return None
        at = self.pos + offset
        return at + struct.unpack_from("<I", self.data, at)[0]

    def table(self, index):
        at = self._indirect(index)
        return None if at is None else Table(self.data, at)

    def string(self, index):
        at = self._indirect(index)
        if at is None:
            return ""
        length = struct.unpack_from("<I", self.data, at)[0]
        return bytes(self.data[at + 4 : at + 4 + length]).decode("utf-8", "replace")

    def _vector(self, index):
        at = self._indirect(index)
        if at is None:
            return None, 0
        length = struct.unpack_from("<I", self.data, at)[0]
        return at + 4, length

    def scalars(self, index, dtype):
        start, length = self._vector(index)
        if start is None:
            return np.zeros(0, dtype=dtype)
        size = np.dtype(dtype).itemsize * length
        if start + size > len(self.data):
            raise FormatError("a vector runs past the end of the file")
        return np.frombuffer(self.data, dtype=dtype, count=length, offset=start)

    def tables(self, index):
        start, length = self._vector(index)
        if start is None:
            return []
        result = []
        for i in range(length):
            at = start + 4 * i
            result.append(Table(self.data, at + struct.unpack_from("<I", self.data, at)[0]))
        return result


# Tensor element types, by their number in the file.
TENSOR_TYPES = {0: np.float32, 1: np.float16, 2: np.int32, 3: np.uint8, 4: np.int64, 6: np.bool_, 7: np.int16, 9: np.int8}

# The builtin operators that these models may hold, by number.
BUILTINS = {
    0: "ADD", 1: "AVERAGE_POOL_2D", 2: "CONCATENATION", 3: "CONV_2D", 4: "DEPTHWISE_CONV_2D", 5: "DEPTH_TO_SPACE",
    6: "DEQUANTIZE",
    9: "FULLY_CONNECTED", 14: "LOGISTIC", 17: "MAX_POOL_2D", 18: "MUL", 19: "RELU", 21: "RELU6", 22: "RESHAPE",
    23: "RESIZE_BILINEAR", 28: "TANH", 32: "CUSTOM", 34: "PAD", 39: "TRANSPOSE", 40: "MEAN", 41: "SUB", 42: "DIV",
    54: "PRELU", 55: "MAXIMUM", 57: "MINIMUM", 67: "TRANSPOSE_CONV", 97: "RESIZE_NEAREST_NEIGHBOR",
    117: "HARD_SWISH", 124: "DENSIFY",
}

PADDING = {0: "SAME", 1: "VALID"}
ACTIVATIONS = {0: None, 1: "RELU", 2: "RELU_N1_TO_1", 3: "RELU6", 4: "TANH"}


class Tensor:
    def __init__(self, index, name, shape, dtype, data, scale, zero_point):
        self.index = index
        self.name = name
        self.shape = tuple(int(v) for v in shape)
        self.dtype = dtype
        self.data = data  # None for an activation; a numpy array of the stored type for a constant.
        self.scale = scale
        self.zero_point = zero_point


class Operator:
    def __init__(self, kind, inputs, outputs, options, custom):
        self.kind = kind
        self.inputs = inputs
        self.outputs = outputs
        self.options = options
        self.custom = custom


class Model:
    def __init__(self, tensors, operators, inputs, outputs):
        self.tensors = tensors
        self.operators = operators
        self.inputs = inputs
        self.outputs = outputs


def _options(kind, table):
    """The fields of an operator's options, by name, with the schema's defaults where absent."""
    t = table
    if kind in ("CONV_2D",):
        return dict(padding=PADDING[t.scalar(0, "b") if t else 0], stride_w=t.scalar(1, "i") if t else 1,
                    stride_h=t.scalar(2, "i") if t else 1, activation=ACTIVATIONS[t.scalar(3, "b") if t else 0],
                    dilation_w=t.scalar(4, "i", 1) if t else 1, dilation_h=t.scalar(5, "i", 1) if t else 1)
    if kind == "DEPTHWISE_CONV_2D":
        return dict(padding=PADDING[t.scalar(0, "b")], stride_w=t.scalar(1, "i"), stride_h=t.scalar(2, "i"),
                    multiplier=t.scalar(3, "i"), activation=ACTIVATIONS[t.scalar(4, "b")],
                    dilation_w=t.scalar(5, "i", 1), dilation_h=t.scalar(6, "i", 1))
    if kind in ("AVERAGE_POOL_2D", "MAX_POOL_2D"):
        return dict(padding=PADDING[t.scalar(0, "b")], stride_w=t.scalar(1, "i"), stride_h=t.scalar(2, "i"),
                    width=t.scalar(3, "i"), height=t.scalar(4, "i"), activation=ACTIVATIONS[t.scalar(5, "b")])
    if kind in ("ADD", "MUL", "SUB", "DIV"):
        return dict(activation=ACTIVATIONS[t.scalar(0, "b")] if t else None)
    if kind == "CONCATENATION":
        return dict(axis=t.scalar(0, "i"), activation=ACTIVATIONS[t.scalar(1, "b")])
    if kind == "RESHAPE":
        return dict(new_shape=[int(v) for v in t.scalars(0, np.int32)] if t else None)
    if kind == "FULLY_CONNECTED":
        return dict(activation=ACTIVATIONS[t.scalar(0, "b")] if t else None,
                    keep_dims=bool(t.scalar(2, "B")) if t else False)
    if kind in ("RESIZE_BILINEAR", "RESIZE_NEAREST_NEIGHBOR"):
        if kind == "RESIZE_BILINEAR":
            return dict(align_corners=bool(t.scalar(2, "B")) if t else False,
                        half_pixel=bool(t.scalar(3, "B")) if t else False)
        return dict(align_corners=bool(t.scalar(0, "B")) if t else False,
                    half_pixel=bool(t.scalar(1, "B")) if t else False)
    if kind == "TRANSPOSE_CONV":
        return dict(padding=PADDING[t.scalar(0, "b")], stride_w=t.scalar(1, "i"), stride_h=t.scalar(2, "i"))
    if kind == "MEAN":
        return dict(keep_dims=bool(t.scalar(0, "B")) if t else False)
    return {}


def _segment_vector(table, type_index, value_index):
    kind = table.scalar(type_index, "B")
    vector = table.table(value_index)
    if vector is None:
        raise FormatError("a sparse dimension lacks its segments or indices")
    dtype = {1: np.int32, 2: np.uint16, 3: np.uint8}.get(kind)
    if dtype is None:
        raise FormatError(f"unknown sparse index type {kind}")
    return vector.scalars(0, dtype).astype(np.int64)


def _densify(values, shape, sparsity):
    """Unpacks a tensor stored sparse: its levels, in traversal order, are each dense or compressed rows, and the
    last levels may split a dimension into blocks. Works level by level on arrays of positions."""
    rank = len(shape)
    order = [int(v) for v in sparsity.scalars(0, np.int32)]
    block_map = [int(v) for v in sparsity.scalars(1, np.int32)]
    levels = sparsity.tables(2)
    if len(order) != len(levels) or len(levels) != rank + len(block_map):
        raise FormatError("the sparsity's levels do not match the tensor's shape")
    block_size = {}
    for k, dim in enumerate(block_map):
        block_size[dim] = levels[order.index(rank + k)].scalar(1, "i")
    position = np.zeros(1, np.int64)  # Each entry's position at the current level.
    coordinates = np.zeros((rank, 1), np.int64)  # Each entry's coordinates in the dense tensor so far.
    for level, meta in zip(order, levels):
        if meta.scalar(0, "b") == 0:
            size = meta.scalar(1, "i")
            step = np.arange(size, dtype=np.int64)
            position = (position[:, None] * size + step[None, :]).reshape(-1)
            coordinates = np.repeat(coordinates, size, axis=1)
            coordinate = np.tile(step, len(position) // size)
        else:
            segments = _segment_vector(meta, 2, 3)
            indices = _segment_vector(meta, 4, 5)
            counts = segments[position + 1] - segments[position]
            starts = np.repeat(segments[position], counts)
            offsets = np.arange(counts.sum(), dtype=np.int64) - np.repeat(np.cumsum(counts) - counts, counts)
            position = starts + offsets
            coordinates = np.repeat(coordinates, counts, axis=1)
            coordinate = indices[position]
        if level < rank:
            coordinates[level] += coordinate * block_size.get(level, 1)
        else:
            coordinates[block_map[level - rank]] += coordinate
    if len(position) != len(values):
        raise FormatError("a sparse tensor holds another number of values than its indices name")
    dense = np.zeros(shape, values.dtype)
    dense[tuple(coordinates)] = values
    return dense


def read(data):
    """Reads the model's first subgraph. Raises FormatError when the bytes are no TFLite model."""
    data = memoryview(data)
    if len(data) < 8 or bytes(data[4:8]) != b"TFL3":
        raise FormatError("not a TFLite model (no TFL3 identifier)")
    try:
        root = Table(data, struct.unpack_from("<I", data, 0)[0])
        codes = []
        for code in root.tables(1):
            number = max(code.scalar(0, "b"), code.scalar(3, "i"))
            codes.append((BUILTINS.get(number, f"BUILTIN_{number}"), code.string(1)))
        buffers = [buffer.scalars(0, np.uint8) for buffer in root.tables(4)]
        subgraphs = root.tables(2)
        if not subgraphs:
            raise FormatError("the model has no subgraph")
        graph = subgraphs[0]
        tensors = []
        for index, t in enumerate(graph.tables(0)):
            type_number = t.scalar(1, "b")
            if type_number not in TENSOR_TYPES:
                raise FormatError(f"tensor {index} has the unknown type {type_number}")
            dtype = TENSOR_TYPES[type_number]
            shape = t.scalars(0, np.int32)
            raw = buffers[t.scalar(2, "I")] if t.scalar(2, "I") < len(buffers) else np.zeros(0, np.uint8)
            array = None
            if raw.size:
                values = np.frombuffer(raw.tobytes(), dtype=dtype)
                sparsity = t.table(6)
                array = _densify(values, shape, sparsity) if sparsity is not None else values.reshape(shape)
            scale = zero_point = None
            quantization = t.table(4)
            if quantization is not None and quantization.has(2):
                scale = quantization.scalars(2, np.float32).copy()
                zero_point = quantization.scalars(3, np.int64).copy()
            tensors.append(Tensor(index, t.string(3), shape, dtype, array, scale, zero_point))
        operators = []
        for op in graph.tables(3):
            kind, custom = codes[op.scalar(0, "I")]
            operators.append(Operator(kind, [int(v) for v in op.scalars(1, np.int32)],
                                      [int(v) for v in op.scalars(2, np.int32)], _options(kind, op.table(4)), custom))
        return Model(tensors, operators, [int(v) for v in graph.scalars(1, np.int32)],
                     [int(v) for v in graph.scalars(2, np.int32)])
    except (struct.error, IndexError, KeyError) as error:
        raise FormatError(f"damaged TFLite model: {error}") from error
