"""Turns a TFLite pose or hand model into an ONNX model that OpenCV's DNN module reads.

Usage: convert.py INPUT.tflite OUTPUT.onnx [--keep NAME,...]

Activations that are 4-D are laid out as N, C, H, W in the ONNX graph (the file's are N, H, W, C), so the graph's
input is a blob as OpenCV makes it. Constant chains (half-precision weights, sparse weights and their dequantizing)
are folded into 32-bit weights. Only what the kept outputs need is converted: by default every output.
"""

import argparse
import sys

import numpy as np
import onnx
from onnx import TensorProto, helper, numpy_helper

import tflite

TO_NCHW = (0, 3, 1, 2)
TO_NHWC = (0, 2, 3, 1)
NHWC_AXIS_IN_NCHW = {0: 0, 1: 2, 2: 3, 3: 1}


class UnsupportedError(ValueError):
    pass


def dequantize(tensor, value):
    if value.dtype == np.float16:
        return value.astype(np.float32)
    if tensor.scale is not None and value.dtype in (np.int8, np.uint8, np.int16):
        scale = tensor.scale.astype(np.float32)
        zero = tensor.zero_point.astype(np.float32) if tensor.zero_point is not None else np.zeros_like(scale)
        if scale.size > 1:  # Per channel, along the first dimension.
            shape = (-1,) + (1,) * (value.ndim - 1)
            scale, zero = scale.reshape(shape), zero.reshape(shape)
        return ((value.astype(np.float32) - zero) * scale).astype(np.float32)
    return value.astype(np.float32)


def fold_constants(model):
    """The value of every tensor that does not depend on the input, in 32-bit floats where it was a float."""
    values = {t.index: t.data for t in model.tensors if t.data is not None}
    for op in model.operators:
        if op.kind in ("DEQUANTIZE", "DENSIFY") and op.inputs[0] in values:
            source = model.tensors[op.inputs[0]]
            value = values[op.inputs[0]]
            values[op.outputs[0]] = dequantize(source, value) if op.kind == "DEQUANTIZE" else value
    return values


def needed_operators(model, outputs, constants):
    producer = {}
    for op in model.operators:
        for out in op.outputs:
            producer[out] = op
    needed, stack, seen = [], list(outputs), set()
    while stack:
        tensor = stack.pop()
        if tensor in seen or tensor in constants:
            continue
        seen.add(tensor)
        op = producer.get(tensor)
        if op is None:
            continue
        needed.append(op)
        stack.extend(i for i in op.inputs if i >= 0)
    order = {id(op): n for n, op in enumerate(model.operators)}
    return sorted({id(op): op for op in needed}.values(), key=lambda op: order[id(op)])


def same_padding(size, kernel, stride, dilation):
    effective = (kernel - 1) * dilation + 1
    out = (size + stride - 1) // stride
    total = max((out - 1) * stride + effective - size, 0)
    return total // 2, total - total // 2


class Builder:
    def __init__(self, model, constants):
        self.model = model
        self.constants = constants
        self.nodes = []
        self.initializers = []
        self.counter = 0

    def name(self, index):
        return f"t{index}"

    def fresh(self, stem):
        self.counter += 1
        return f"{stem}_{self.counter}"

    def constant(self, value, stem="c"):
        name = self.fresh(stem)
        self.initializers.append(numpy_helper.from_array(np.ascontiguousarray(value), name))
        return name

    def node(self, kind, inputs, outputs, **attributes):
        self.nodes.append(helper.make_node(kind, inputs, outputs, name=self.fresh(kind), **attributes))

    def shape(self, index):
        return self.model.tensors[index].shape

    def activation(self, kind, source, target):
        if kind is None:
            return
        # Clip is written with its bounds as attributes, the older form, which is the one that OpenCV 4.6 reads.
        if kind == "RELU6":
            self.node("Clip", [source], [target], min=0.0, max=6.0)
        elif kind == "RELU":
            self.node("Relu", [source], [target])
        elif kind == "RELU_N1_TO_1":
            self.node("Clip", [source], [target], min=-1.0, max=1.0)
        elif kind == "TANH":
            self.node("Tanh", [source], [target])
        else:
            raise UnsupportedError(f"activation {kind}")

    def with_activation(self, kind, out):
        """The name that an operator should write, so that its fused activation can follow into `out`."""
        return out if kind is None else self.fresh("pre")

    def tensor_input(self, index):
        """An input as a graph value: a constant becomes an initializer in the graph's layout."""
        if index in self.constants:
            value = np.asarray(self.constants[index], dtype=np.float32)
            if value.ndim == 4:
                value = value.transpose(TO_NCHW)
            return self.constant(value)
        return self.name(index)

    def convolution(self, op, depthwise):
        o = op.options
        source, weights = op.inputs[0], op.inputs[1]
        if weights not in self.constants:
            raise UnsupportedError("convolution weights that are not constant")
        w = np.asarray(self.constants[weights], np.float32)
        _, height, width, channels = self.shape(source)
        if depthwise:
            w = w.transpose(3, 0, 1, 2)  # 1, H, W, C*M -> C*M, 1, H, W
            group = channels
        else:
            w = w.transpose(TO_NCHW)  # O, H, W, I -> O, I, H, W
            group = 1
        kh, kw = w.shape[2], w.shape[3]
        if o["padding"] == "SAME":
            top, bottom = same_padding(height, kh, o["stride_h"], o["dilation_h"])
            left, right = same_padding(width, kw, o["stride_w"], o["dilation_w"])
        else:
            top = bottom = left = right = 0
        extra = op.pad if hasattr(op, "pad") else (0, 0, 0, 0)
        inputs = [op.pad_source if hasattr(op, "pad_source") else self.name(source), self.constant(w, "w")]
        if len(op.inputs) > 2 and op.inputs[2] >= 0:
            inputs.append(self.constant(np.asarray(self.constants[op.inputs[2]], np.float32), "b"))
        out = self.name(op.outputs[0])
        target = self.with_activation(o["activation"], out)
        self.node("Conv", inputs, [target], kernel_shape=[kh, kw], strides=[o["stride_h"], o["stride_w"]],
                  dilations=[o["dilation_h"], o["dilation_w"]], group=group,
                  pads=[top + extra[0], left + extra[1], bottom + extra[2], right + extra[3]])
        self.activation(o["activation"], target, out)

    def convert(self, op):
        kind, o = op.kind, op.options
        out = self.name(op.outputs[0]) if op.outputs else None
        if kind in ("CONV_2D", "DEPTHWISE_CONV_2D"):
            self.convolution(op, kind == "DEPTHWISE_CONV_2D")
        elif kind in ("ADD", "MUL", "SUB", "DIV", "MAXIMUM", "MINIMUM"):
            onnx_kind = {"ADD": "Add", "MUL": "Mul", "SUB": "Sub", "DIV": "Div", "MAXIMUM": "Max", "MINIMUM": "Min"}[kind]
            target = self.with_activation(o.get("activation"), out)
            self.node(onnx_kind, [self.tensor_input(i) for i in op.inputs], [target])
            self.activation(o.get("activation"), target, out)
        elif kind == "PAD":
            if getattr(op, "folded", False):
                return
            paddings = np.asarray(self.constants[op.inputs[1]], np.int64)
            if len(self.shape(op.inputs[0])) == 4:
                paddings = paddings[list(TO_NCHW)]
            pads = np.concatenate([paddings[:, 0], paddings[:, 1]]).astype(np.int64)
            self.node("Pad", [self.name(op.inputs[0]), self.constant(pads, "pads")], [out], mode="constant")
        elif kind == "RESHAPE":
            source = self.name(op.inputs[0])
            if len(self.shape(op.inputs[0])) == 4:
                nhwc = self.fresh("nhwc")
                self.node("Transpose", [source], [nhwc], perm=list(TO_NHWC))
                source = nhwc
            target_shape = list(self.shape(op.outputs[0]))
            if len(target_shape) == 4:
                reshaped = self.fresh("reshaped")
                self.node("Reshape", [source, self.constant(np.array(target_shape, np.int64), "shape")], [reshaped])
                self.node("Transpose", [reshaped], [out], perm=list(TO_NCHW))
            else:
                self.node("Reshape", [source, self.constant(np.array(target_shape, np.int64), "shape")], [out])
        elif kind == "CONCATENATION":
            axis = o["axis"]
            rank = len(self.shape(op.outputs[0]))
            if axis < 0:
                axis += rank
            if rank == 4:
                axis = NHWC_AXIS_IN_NCHW[axis]
            target = self.with_activation(o["activation"], out)
            self.node("Concat", [self.tensor_input(i) for i in op.inputs], [target], axis=axis)
            self.activation(o["activation"], target, out)
        elif kind == "DEPTH_TO_SPACE":
            _, height, width, channels = self.shape(op.inputs[0])
            block = self.shape(op.outputs[0])[1] // height
            # Channels are ordered row of the block, column of the block, then depth.
            depth = channels // (block * block)
            split = self.fresh("split")
            moved = self.fresh("moved")
            self.node("Reshape", [self.name(op.inputs[0]),
                                  self.constant(np.array([1, block, block, depth, height, width], np.int64), "shape")],
                      [split])
            self.node("Transpose", [split], [moved], perm=[0, 3, 4, 1, 5, 2])
            self.node("Reshape", [moved, self.constant(
                np.array([1, depth, height * block, width * block], np.int64), "shape")], [out])
        elif kind in ("RESIZE_BILINEAR", "RESIZE_NEAREST_NEIGHBOR"):
            size = np.asarray(self.constants[op.inputs[1]], np.int64)
            n, _, _, c = self.shape(op.inputs[0])
            mode = "align_corners" if o["align_corners"] else "half_pixel" if o["half_pixel"] else "asymmetric"
            sizes = self.constant(np.array([n, c, size[0], size[1]], np.int64), "sizes")
            attributes = dict(mode="linear" if kind == "RESIZE_BILINEAR" else "nearest",
                              coordinate_transformation_mode=mode)
            if kind == "RESIZE_NEAREST_NEIGHBOR":
                attributes["nearest_mode"] = "round_prefer_ceil" if o["half_pixel"] else "floor"
            empty = np.zeros(0, np.float32)
            self.node("Resize", [self.name(op.inputs[0]), self.constant(empty, "roi"), self.constant(empty, "scales"), sizes],
                      [out], **attributes)
        elif kind in ("MAX_POOL_2D", "AVERAGE_POOL_2D"):
            _, height, width, _ = self.shape(op.inputs[0])
            if o["padding"] == "SAME":
                top, bottom = same_padding(height, o["height"], o["stride_h"], 1)
                left, right = same_padding(width, o["width"], o["stride_w"], 1)
            else:
                top = bottom = left = right = 0
            target = self.with_activation(o["activation"], out)
            attributes = dict(kernel_shape=[o["height"], o["width"]], strides=[o["stride_h"], o["stride_w"]],
                              pads=[top, left, bottom, right])
            if kind == "AVERAGE_POOL_2D":
                attributes["count_include_pad"] = 0
            self.node("MaxPool" if kind == "MAX_POOL_2D" else "AveragePool", [self.name(op.inputs[0])], [target],
                      **attributes)
            self.activation(o["activation"], target, out)
        elif kind == "MEAN":
            rank = len(self.shape(op.inputs[0]))
            axes = [int(axis) + rank if axis < 0 else int(axis) for axis in np.ravel(self.constants[op.inputs[1]])]
            if rank == 4:
                axes = [NHWC_AXIS_IN_NCHW[axis] for axis in axes]
            keep_dims = bool(o["keep_dims"])
            if keep_dims and rank == 4 and len(self.shape(op.outputs[0])) == 4:
                self.node("ReduceMean", [self.name(op.inputs[0])], [out], axes=sorted(axes), keepdims=1)
            else:
                # Without kept dimensions, what is left reads in the file's order, as channels last.
                self.node("ReduceMean", [self.name(op.inputs[0])], [out], axes=sorted(axes), keepdims=0)
                if rank == 4 and len(set(range(1, 4)) - set(axes)) > 1:
                    raise UnsupportedError("MEAN that leaves more than one axis of a picture")
        elif kind == "FULLY_CONNECTED":
            # The weights are (outputs, inputs), as Gemm takes them transposed; the input is one row per batch.
            if len(self.shape(op.inputs[0])) != 2 or o["keep_dims"]:
                raise UnsupportedError("FULLY_CONNECTED of an input that is not a matrix")
            target = self.with_activation(o["activation"], out)
            inputs = [self.name(op.inputs[0]), self.tensor_input(op.inputs[1])]
            if len(op.inputs) > 2 and op.inputs[2] >= 0:
                inputs.append(self.tensor_input(op.inputs[2]))
            self.node("Gemm", inputs, [target], transB=1)
            self.activation(o["activation"], target, out)
        elif kind == "PRELU":
            # The slopes are per channel, last in the file's layout; Onnx broadcasts them over N, C, H, W.
            slope = np.asarray(self.constants[op.inputs[1]], np.float32)
            if len(self.shape(op.inputs[0])) == 4:
                slope = slope.reshape(-1, 1, 1) if slope.size > 1 else slope.reshape(1, 1, 1)
            self.node("PRelu", [self.name(op.inputs[0]), self.constant(slope, "slope")], [out])
        elif kind == "LOGISTIC":
            self.node("Sigmoid", [self.name(op.inputs[0])], [out])
        elif kind in ("RELU", "RELU6", "TANH"):
            self.activation(kind, self.name(op.inputs[0]), out)
        elif kind in ("DEQUANTIZE", "DENSIFY"):
            raise UnsupportedError(f"{kind} of a value that is not constant")
        else:
            raise UnsupportedError(f"operator {kind} {op.custom}".strip())


def fold_padding(model, operators, constants):
    """Merges a zero padding of height and width into the one convolution that reads it."""
    readers = {}
    for op in operators:
        for i in op.inputs:
            readers.setdefault(i, []).append(op)
    producer = {out: op for op in operators for out in op.outputs}
    for op in operators:
        if op.kind not in ("CONV_2D", "DEPTHWISE_CONV_2D") or op.options["padding"] != "VALID":
            continue
        pad = producer.get(op.inputs[0])
        if pad is None or pad.kind != "PAD" or len(readers.get(op.inputs[0], [])) != 1:
            continue
        paddings = np.asarray(constants[pad.inputs[1]], np.int64)
        if paddings[0].any() or paddings[3].any() or op.inputs[0] in model.outputs:
            continue
        pad.folded = True
        op.pad = (int(paddings[1][0]), int(paddings[2][0]), int(paddings[1][1]), int(paddings[2][1]))
        op.pad_source = f"t{pad.inputs[0]}"
        op.unpadded_shape = model.tensors[pad.inputs[0]].shape


def graph_value(model, index, name):
    shape = list(model.tensors[index].shape)
    if len(shape) == 4:
        shape = [shape[i] for i in TO_NCHW]
    return helper.make_tensor_value_info(name, TensorProto.FLOAT, shape)


def convert(data, keep=None):
    model = tflite.read(data)
    outputs = [i for i in model.outputs if keep is None or model.tensors[i].name in keep]
    if keep is not None and len(outputs) != len(keep):
        known = ", ".join(model.tensors[i].name for i in model.outputs)
        raise UnsupportedError(f"the model has no output named {sorted(set(keep))}; it has {known}")
    constants = fold_constants(model)
    operators = needed_operators(model, outputs, constants)
    fold_padding(model, operators, constants)
    builder = Builder(model, constants)
    for op in operators:
        if getattr(op, "unpadded_shape", None) is not None:
            # The convolution reads the padding's input and pads it itself.
            original = model.tensors[op.inputs[0]].shape
            model.tensors[op.inputs[0]].shape = op.unpadded_shape
            builder.convert(op)
            model.tensors[op.inputs[0]].shape = original
        else:
            builder.convert(op)
    inputs = [graph_value(model, i, builder.name(i)) for i in model.inputs]
    # Outputs carry the file's names, and are renamed from the inner names by an identity.
    graph_outputs = []
    for i in outputs:
        name = model.tensors[i].name
        builder.node("Identity", [builder.name(i)], [name])
        graph_outputs.append(graph_value(model, i, name))
    graph = helper.make_graph(builder.nodes, "pose", inputs, graph_outputs, builder.initializers)
    result = helper.make_model(graph, opset_imports=[helper.make_opsetid("", 11)], producer_name="orvessa")
    result.ir_version = 7
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--keep", help="the outputs to keep, by name, separated by commas")
    options = parser.parse_args()
    with open(options.input, "rb") as file:
        data = file.read()
    try:
        result = convert(data, options.keep.split(",") if options.keep else None)
    except (tflite.FormatError, UnsupportedError) as error:
        print(f"{options.input}: {error}", file=sys.stderr)
        return 1
    onnx.save(result, options.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
