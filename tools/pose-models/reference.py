"""A plain interpreter of the TFLite operators that the pose and hand models use, in numpy, on the file's own layout:
N, H, W, C.

It shares nothing with the converter but the file reader, so that the two can be held to each other: the build runs
both on the same input and keeps this one's outputs beside the converted model for the tests.
"""

import numpy as np

from convert import fold_constants, same_padding


def _activate(kind, x):
    if kind is None:
        return x
    if kind == "RELU":
        return np.maximum(x, 0)
    if kind == "RELU6":
        return np.clip(x, 0, 6)
    if kind == "RELU_N1_TO_1":
        return np.clip(x, -1, 1)
    if kind == "TANH":
        return np.tanh(x)
    raise ValueError(kind)


def _pad_spatial(x, options, kh, kw):
    if options["padding"] != "SAME":
        return x
    top, bottom = same_padding(x.shape[1], kh, options["stride_h"], options.get("dilation_h", 1))
    left, right = same_padding(x.shape[2], kw, options["stride_w"], options.get("dilation_w", 1))
    return np.pad(x, ((0, 0), (top, bottom), (left, right), (0, 0)))


def _windows(x, kh, kw, sh, sw, dh, dw):
    """N, OH, OW, KH, KW, C views of the input."""
    n, h, w, c = x.shape
    oh = (h - (kh - 1) * dh - 1) // sh + 1
    ow = (w - (kw - 1) * dw - 1) // sw + 1
    s = x.strides
    return np.lib.stride_tricks.as_strided(x, (n, oh, ow, kh, kw, c),
                                           (s[0], s[1] * sh, s[2] * sw, s[1] * dh, s[2] * dw, s[3]))


def _conv(x, w, b, o):
    kh, kw = w.shape[1], w.shape[2]
    x = np.ascontiguousarray(_pad_spatial(x, o, kh, kw))
    win = _windows(x, kh, kw, o["stride_h"], o["stride_w"], o["dilation_h"], o["dilation_w"])
    y = np.einsum("nhwijc,oijc->nhwo", win, w, optimize=True)
    return y + b if b is not None else y


def _depthwise(x, w, b, o):
    kh, kw = w.shape[1], w.shape[2]
    m = o["multiplier"]
    x = np.ascontiguousarray(_pad_spatial(x, o, kh, kw))
    if m != 1:
        x = np.repeat(x, m, axis=3)
    win = _windows(x, kh, kw, o["stride_h"], o["stride_w"], o["dilation_h"], o["dilation_w"])
    y = np.einsum("nhwijc,ijc->nhwc", win, w[0], optimize=True)
    return y + b if b is not None else y


def _resize_bilinear(x, size, half_pixel, align_corners):
    n, h, w, c = x.shape
    oh, ow = int(size[0]), int(size[1])

    def source(out, inp):
        i = np.arange(out, dtype=np.float64)
        if align_corners and out > 1:
            return i * (inp - 1) / (out - 1)
        scale = inp / out
        return (i + 0.5) * scale - 0.5 if half_pixel else i * scale

    def taps(coordinate, inp):
        low = np.floor(coordinate)
        frac = coordinate - low
        low = low.astype(np.int64)
        return np.clip(low, 0, inp - 1), np.clip(low + 1, 0, inp - 1), frac

    y0, y1, fy = taps(np.maximum(source(oh, h), 0) if half_pixel else source(oh, h), h)
    x0, x1, fx = taps(np.maximum(source(ow, w), 0) if half_pixel else source(ow, w), w)
    top = x[:, y0][:, :, x0] * (1 - fx)[None, None, :, None] + x[:, y0][:, :, x1] * fx[None, None, :, None]
    bottom = x[:, y1][:, :, x0] * (1 - fx)[None, None, :, None] + x[:, y1][:, :, x1] * fx[None, None, :, None]
    return (top * (1 - fy)[None, :, None, None] + bottom * fy[None, :, None, None]).astype(np.float32)


def _pool(x, o, reduce):
    x = _pad_spatial(x, o, o["height"], o["width"])
    win = _windows(np.ascontiguousarray(x), o["height"], o["width"], o["stride_h"], o["stride_w"], 1, 1)
    return _activate(o["activation"], reduce(win, axis=(3, 4)))


def run(model, feeds):
    """Runs the model's graph on feeds (input name to N, H, W, C array); returns output name to array."""
    values = {i: v.astype(np.float32) if v.dtype == np.float16 else v for i, v in fold_constants(model).items()}
    for index in model.inputs:
        values[index] = np.asarray(feeds[model.tensors[index].name], np.float32)
    for op in model.operators:
        if all(out in values for out in op.outputs):
            continue
        a = [values[i] if i >= 0 else None for i in op.inputs]
        o = op.options
        kind = op.kind
        if kind == "CONV_2D":
            y = _activate(o["activation"], _conv(a[0], a[1], a[2] if len(a) > 2 else None, o))
        elif kind == "DEPTHWISE_CONV_2D":
            y = _activate(o["activation"], _depthwise(a[0], a[1], a[2] if len(a) > 2 else None, o))
        elif kind == "ADD":
            y = _activate(o["activation"], a[0] + a[1])
        elif kind == "MUL":
            y = _activate(o["activation"], a[0] * a[1])
        elif kind == "PAD":
            y = np.pad(a[0], [tuple(p) for p in a[1]])
        elif kind == "RESHAPE":
            y = a[0].reshape(model.tensors[op.outputs[0]].shape)
        elif kind == "CONCATENATION":
            y = _activate(o["activation"], np.concatenate(a, axis=o["axis"]))
        elif kind == "DEPTH_TO_SPACE":
            n, h, w, c = a[0].shape
            block = model.tensors[op.outputs[0]].shape[1] // h
            y = a[0].reshape(n, h, w, block, block, c // block**2).transpose(0, 1, 3, 2, 4, 5)
            y = y.reshape(n, h * block, w * block, c // block**2)
        elif kind == "RESIZE_BILINEAR":
            y = _resize_bilinear(a[0], a[1], o["half_pixel"], o["align_corners"])
        elif kind == "MAX_POOL_2D":
            y = _pool(a[0], o, np.max)
        elif kind == "AVERAGE_POOL_2D":
            y = _pool(a[0], o, np.mean)
        elif kind == "MEAN":
            y = np.mean(a[0], axis=tuple(int(axis) for axis in np.ravel(a[1])), keepdims=bool(o["keep_dims"]))
        elif kind == "FULLY_CONNECTED":
            y = a[0].reshape(-1, a[1].shape[1]) @ a[1].T
            y = _activate(o["activation"], y + a[2] if len(a) > 2 and a[2] is not None else y)
        elif kind == "PRELU":
            y = np.where(a[0] >= 0, a[0], a[0] * a[1])
        elif kind == "LOGISTIC":
            y = 1 / (1 + np.exp(-a[0]))
        elif kind == "RELU6":
            y = np.clip(a[0], 0, 6)
        else:
            raise ValueError(f"the reference has no operator {kind}")
        values[op.outputs[0]] = np.asarray(y, np.float32)
    return {model.tensors[i].name: values[i] for i in model.outputs}
