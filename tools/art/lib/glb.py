# Packs what Blender's exporter writes as .gltf + .bin (GLTF_SEPARATE, keeping the original
# texture files) into one .glb whose images stay outside it: several models share a material's
# textures, so embedding them would store each PNG once per model. Image URIs are relative to
# the .glb ("../textures/NAME.png"), as glTF resolves them. The record of the inputs goes into
# asset.extras.duskhouse. A material's tint (its extras' dh_tint, which the exporter copies
# from the Blender material) becomes its baseColorFactor.
import json
import os
import struct

from record import KEY


def _pad(data, fill):
    return data + fill * ((4 - len(data) % 4) % 4)


def pack(gltf_path, glb_path, record):
    with open(gltf_path, encoding='utf-8') as f:
        doc = json.load(f)
    base = os.path.dirname(gltf_path)
    buffers = doc.get('buffers', [])
    if len(buffers) > 1:
        raise ValueError('%s: expected one buffer, got %d' % (gltf_path, len(buffers)))
    binary = b''
    if buffers:
        with open(os.path.join(base, buffers[0]['uri']), 'rb') as f:
            binary = f.read()
        os.remove(os.path.join(base, buffers[0]['uri']))
        doc['buffers'] = [{'byteLength': len(binary)}]
    for image in doc.get('images', []):
        if 'uri' not in image:
            raise ValueError('%s: image "%s" is not a file' % (gltf_path, image.get('name')))
    for m in doc.get('materials', []):
        extras = m.pop('extras', {})
        if 'dh_tint' in extras:
            pbr = m.setdefault('pbrMetallicRoughness', {})
            alpha = pbr.get('baseColorFactor', [1, 1, 1, 1])[3]
            pbr['baseColorFactor'] = [float(c) for c in extras['dh_tint'][:3]] + [alpha]
    for key in ('nodes', 'meshes', 'scenes'):
        for item in doc.get(key, []):
            item.pop('extras', None)
    asset = doc.setdefault('asset', {})
    asset.setdefault('extras', {})[KEY] = record
    text = _pad(json.dumps(doc, sort_keys=True, separators=(',', ':')).encode('utf-8'), b' ')
    out = struct.pack('<I', len(text)) + b'JSON' + text
    if binary:
        binary = _pad(binary, b'\0')
        out += struct.pack('<I', len(binary)) + b'BIN\0' + binary
    with open(glb_path, 'wb') as f:
        f.write(struct.pack('<4sII', b'glTF', 2, 12 + len(out)) + out)
    os.remove(gltf_path)


def read(glb_path):
    """The JSON document of a .glb."""
    with open(glb_path, 'rb') as f:
        data = f.read()
    magic, version, length = struct.unpack('<4sII', data[:12])
    if magic != b'glTF' or version != 2:
        raise ValueError('%s is not a glTF 2 binary' % glb_path)
    n, kind = struct.unpack('<I4s', data[12:20])
    if kind != b'JSON':
        raise ValueError('%s: first chunk is not JSON' % glb_path)
    return json.loads(data[20:20 + n].decode('utf-8'))


def read_record(glb_path):
    return read(glb_path).get('asset', {}).get('extras', {}).get(KEY)
