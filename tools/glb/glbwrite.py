"""Writes small glTF 2.0 binary files (.glb) from plain Python lists: meshes of triangle
primitives with positions, normals, tangents, UVs and colours, PBR materials and PNG
images made here too. No third-party modules: test fixtures and the lookdev models come
from this, never from downloaded files.

    g = Glb()
    img = g.image(png_rgba(w, h, pixels))           # pixels: bytes, RGBA rows top first
    mat = g.material("checker", base_color_image=img)
    g.mesh("quad", [g.primitive(positions, normals, uv0=uvs, indices=idx, material=mat)])
    open("x.glb", "wb").write(g.bytes())
"""
import json
import struct
import zlib


def png_rgba(width, height, rgba):
    """A PNG file of `rgba` (width * height * 4 bytes, top row first)."""
    assert len(rgba) == width * height * 4
    raw = b"".join(b"\0" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


class Glb:
    FLOAT, U8, U16, U32 = 5126, 5121, 5123, 5125

    def __init__(self):
        self.bin = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "duskhouse glbwrite"},
                    "buffers": [], "bufferViews": [], "accessors": [], "meshes": [],
                    "materials": [], "textures": [], "images": [], "samplers": [
                        {"magFilter": 9729, "minFilter": 9987, "wrapS": 10497, "wrapT": 10497}],
                    "nodes": [], "scenes": [{"nodes": []}], "scene": 0}

    def _view(self, data, target=None):
        while len(self.bin) % 4:
            self.bin.append(0)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.bin += data
        self.doc["bufferViews"].append(view)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, values, kind, components, ctype=FLOAT, normalized=False):
        fmt = {self.FLOAT: "f", self.U8: "B", self.U16: "H", self.U32: "I"}[ctype]
        flat = [v for item in values for v in (item if isinstance(item, (list, tuple)) else [item])]
        data = struct.pack("<%d%s" % (len(flat), fmt), *flat)
        target = 34963 if kind == "SCALAR" and ctype != self.FLOAT else 34962
        acc = {"bufferView": self._view(data, target), "componentType": ctype,
               "count": len(values), "type": kind}
        if normalized:
            acc["normalized"] = True
        if kind == "VEC3" and ctype == self.FLOAT:
            acc["min"] = [min(v[i] for v in values) for i in range(3)]
            acc["max"] = [max(v[i] for v in values) for i in range(3)]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def image(self, png, name="image"):
        self.doc["images"].append({"name": name, "mimeType": "image/png",
                                   "bufferView": self._view(png)})
        self.doc["textures"].append({"sampler": 0, "source": len(self.doc["images"]) - 1})
        return len(self.doc["textures"]) - 1

    def material(self, name, base_color=(1, 1, 1, 1), base_color_image=None, normal_image=None,
                 emissive=(0, 0, 0), metallic=0.0, roughness=0.8, alpha_mode="OPAQUE",
                 alpha_cutoff=0.5, double_sided=False):
        pbr = {"baseColorFactor": list(base_color), "metallicFactor": metallic,
               "roughnessFactor": roughness}
        if base_color_image is not None:
            pbr["baseColorTexture"] = {"index": base_color_image}
        m = {"name": name, "pbrMetallicRoughness": pbr, "emissiveFactor": list(emissive),
             "alphaMode": alpha_mode, "doubleSided": double_sided}
        if alpha_mode == "MASK":
            m["alphaCutoff"] = alpha_cutoff
        if normal_image is not None:
            m["normalTexture"] = {"index": normal_image}
        self.doc["materials"].append(m)
        return len(self.doc["materials"]) - 1

    def primitive(self, positions, normals=None, indices=None, uv0=None, uv1=None, tangents=None,
                  colors=None, material=None):
        attrs = {"POSITION": self.accessor(positions, "VEC3", 3)}
        if normals:
            attrs["NORMAL"] = self.accessor(normals, "VEC3", 3)
        if tangents:
            attrs["TANGENT"] = self.accessor(tangents, "VEC4", 4)
        if uv0:
            attrs["TEXCOORD_0"] = self.accessor(uv0, "VEC2", 2)
        if uv1:
            attrs["TEXCOORD_1"] = self.accessor(uv1, "VEC2", 2)
        if colors:
            attrs["COLOR_0"] = self.accessor(colors, "VEC4", 4, self.U8, normalized=True)
        p = {"attributes": attrs, "mode": 4}
        if indices is not None:
            p["indices"] = self.accessor(indices, "SCALAR", 1, self.U16)
        if material is not None:
            p["material"] = material
        return p

    def mesh(self, name, primitives):
        self.doc["meshes"].append({"name": name, "primitives": primitives})
        self.doc["nodes"].append({"name": name, "mesh": len(self.doc["meshes"]) - 1})
        self.doc["scenes"][0]["nodes"].append(len(self.doc["nodes"]) - 1)
        return len(self.doc["meshes"]) - 1

    def bytes(self, doc=None):
        doc = dict(doc or self.doc)
        while len(self.bin) % 4:
            self.bin.append(0)
        doc["buffers"] = [{"byteLength": len(self.bin)}]
        for key in ("materials", "textures", "images", "samplers"):
            if not doc.get(key):
                doc.pop(key, None)
        js = json.dumps(doc, separators=(",", ":")).encode()
        js += b" " * (-len(js) % 4)
        out = struct.pack("<4sII", b"glTF", 2, 12 + 8 + len(js) + 8 + len(self.bin))
        out += struct.pack("<I4s", len(js), b"JSON") + js
        out += struct.pack("<I4s", len(self.bin), b"BIN\0") + bytes(self.bin)
        return out


def quad(size=1.0):
    """A quad in XY centred on the origin whose front faces -Z, in glTF's own right-handed
    axes (the engine's loader mirrors X): seen from -Z it shows UV (0, 0) at its top-left,
    like the engine's built-in quad. Tangents run along U."""
    h = size / 2
    # Seen from -Z looking along +Z, glTF's +X is to the left.
    pos = [(h, h, 0), (-h, h, 0), (-h, -h, 0), (h, -h, 0)]  # top-left, top-right, ...
    nor = [(0, 0, -1)] * 4
    tan = [(-1, 0, 0, 1)] * 4
    uv = [(0, 0), (1, 0), (1, 1), (0, 1)]
    idx = [0, 3, 2, 0, 2, 1]  # counter-clockwise seen from the front, as glTF wants
    return pos, nor, tan, uv, idx
