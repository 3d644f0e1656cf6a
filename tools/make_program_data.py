#!/usr/bin/python3
"""Writes the shipped program folder data/ (everything except data/Languages/).

Re-run from anywhere, as root (it may install build-time Debian packages):

    /usr/bin/python3 tools/make_program_data.py

Then check and commit both this script and its output:

    xmllint --noout $(find data -name '*.xml')
    git add tools/make_program_data.py data/...

Use Debian's /usr/bin/python3: numpy comes from the python3-numpy package.
The script reads real public data from Debian packages and installs the
missing ones with apt-get while it runs; none of them is needed by Olvanta
at run time:

  iso-codes            region ids and names (ISO 3166-1, ISO 3166-2)
  tzdata               city positions (/usr/share/zoneinfo/zone.tab)
  gmt, gmt-dcw         country and state outlines (Digital Chart of the World)
  python3-numpy        drawing
  libjpeg-turbo-progs  cjpeg, which encodes the JPEG pictures

The output is the same on every run with the same package versions.
"""

import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DATA = ROOT / "data"

PACKAGES = {
    "iso-codes": "/usr/share/iso-codes/json/iso_3166-2.json",
    "tzdata": "/usr/share/zoneinfo/zone.tab",
    "gmt": "/usr/bin/gmt",
    "gmt-dcw": "/usr/share/gmt-dcw",
    "python3-numpy": "/usr/lib/python3/dist-packages/numpy",
    "libjpeg-turbo-progs": "/usr/bin/cjpeg",
}


def ensure_packages():
    missing = [p for p, probe in PACKAGES.items() if not os.path.exists(probe)]
    if not missing:
        return
    if os.geteuid() != 0:
        sys.exit("missing Debian packages (run as root to install them): " + " ".join(missing))
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "install", "-y", "-q", *missing], check=True, env=env)


ensure_packages()
try:
    import numpy as np  # installed just above when missing
except ImportError:  # another Python than Debian's, which has no python3-numpy
    if os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
    raise

# --------------------------------------------------------------------------
# Templates and their geometry

WORLD_W, WORLD_H = 800, 386
# The world template's placement formula (overlay editor):
#   x = (lon + 180) * 800 / 360,  y = (90 - lat) * 400.25 / 180 - 14.25
# so y = 0 at this latitude and y = 386 at the south pole.
WORLD_TOP_LAT = 90 - 14.25 * 180 / 400.25

USA_W, USA_H = 800, 442
USA_BOUNDS = (-126.0, 50.0, -66.0, 23.5)  # tllong, tllat, brlong, brlat

OCEAN = "B6DEFC"
BORDER = "FFFFFF"
THUMB_W, THUMB_H = 122, 121

# Region colours of the world map, by continent of the Digital Chart of the World.
CONTINENT_COLORS = {
    "AF": "EBCB8B",  # Africa
    "AN": "EEEEEE",  # Antarctica
    "AS": "E5A67A",  # Asia
    "EU": "A3BE8C",  # Europe
    "NA": "B48EAD",  # North America
    "OC": "E6A1A1",  # Oceania
    "SA": "8FBCBB",  # South America
}
# tz areas for the few regions without an outline of their own.
TZ_AREA_CONTINENT = {"Africa": "AF", "Asia": "AS", "Europe": "EU", "Australia": "OC"}

# Region colours of the USA map, by census region.
CENSUS_REGIONS = {
    "Northeast": ("8FB3D9", "CT ME MA NH RI VT NJ NY PA"),
    "Midwest": ("A3BE8C", "IL IN MI OH WI IA KS MN MO NE ND SD"),
    "South": ("EBCB8B", "DE DC FL GA MD NC SC VA WV AL KY MS TN AR LA OK TX"),
    "West": ("E5A67A", "AZ CO ID MT NV NM UT WY AK CA HI OR WA"),
}


def darker(hexcolor, f=0.78):
    r, g, b = (int(hexcolor[i:i + 2], 16) for i in (0, 2, 4))
    return "%02X%02X%02X" % (round(r * f), round(g * f), round(b * f))


def rgb(hexcolor):
    return tuple(int(hexcolor[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


# --------------------------------------------------------------------------
# Public data

def iso_countries():
    entries = json.load(open("/usr/share/iso-codes/json/iso_3166-1.json", encoding="utf-8"))["3166-1"]
    return sorted((e["alpha_2"], e.get("common_name", e["name"])) for e in entries)


def iso_us_states():
    entries = json.load(open("/usr/share/iso-codes/json/iso_3166-2.json", encoding="utf-8"))["3166-2"]
    return sorted((e["code"], e["name"]) for e in entries
                  if e["code"].startswith("US-") and e["type"] in ("State", "District"))


def iso6709(text):
    """'+404251-0740023' -> (40.7142, -74.0064)."""
    m = re.fullmatch(r"([+-])(\d{2})(\d{2})(\d{2})?([+-])(\d{3})(\d{2})(\d{2})?", text)
    if not m:
        raise ValueError(text)
    lat = int(m[2]) + int(m[3]) / 60 + int(m[4] or 0) / 3600
    lon = int(m[6]) + int(m[7]) / 60 + int(m[8] or 0) / 3600
    return (-lat if m[1] == "-" else lat), (-lon if m[5] == "-" else lon)


# Zones named after a county or a small town rather than a city.
SMALL_TZ_PARTS = ("Indiana/", "Kentucky/", "North_Dakota/")
KEPT_SMALL = ("America/Indiana/Indianapolis", "America/Kentucky/Louisville")


def tz_cities():
    """(country code, city name, tz name, lat, lon) of zone.tab, one per city name."""
    seen, out = set(), []
    for line in open("/usr/share/zoneinfo/zone.tab", encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        cc, coord, tz = line.rstrip("\n").split("\t")[:3]
        if tz.startswith("Antarctica/"):
            continue
        if any(p in tz for p in SMALL_TZ_PARTS) and tz not in KEPT_SMALL:
            continue
        name = tz.rsplit("/", 1)[1].replace("_", " ")
        if name in seen:
            continue
        seen.add(name)
        lat, lon = iso6709(coord)
        out.append((cc, name, tz, lat, lon))
    return out


def gmt(*args):
    with tempfile.TemporaryDirectory() as tmp:  # gmt leaves a history file in its folder
        return subprocess.run(["gmt", *args], cwd=tmp, check=True, capture_output=True).stdout


def dcw_names():
    """Code -> header name of the outlines: 'France', 'Alaska (United States)'."""
    countries = {}
    for line in gmt("coast", "-E+l").decode("utf-8").splitlines():
        code, name = line.split("\t", 1)
        countries[code] = name
    names = dict(countries)
    for line in gmt("coast", "-E+L").decode("utf-8").splitlines():
        code, name = line.split("\t", 1)
        if "." in code:
            names[code] = "%s (%s)" % (name, countries[code.split(".")[0]])
    return names


def dcw_continents():
    out = {}
    for cont in CONTINENT_COLORS:
        for line in gmt("coast", "-E=%s+l" % cont).decode("utf-8").splitlines():
            out[line.split("\t", 1)[0]] = cont
    return out


def dcw_outlines(codes, names):
    """Code -> list of rings, each an (n, 2) array of longitude, latitude."""
    by_name = {names[c]: c for c in codes}
    rings = {c: [] for c in codes}
    for start in range(0, len(codes), 30):  # gmt takes a limited list of codes per call
        batch = codes[start:start + 30]
        lines = gmt("coast", "-E" + ",".join(batch), "-M").split(b"\n")
        heads = [i for i, l in enumerate(lines) if l.startswith(b">")] + [len(lines)]
        for a, b in zip(heads, heads[1:]):
            head = lines[a][1:].decode("utf-8").strip()
            name = re.sub(r"^-P[hp] | Segment \d+$", "", head)  # -Ph marks a hole
            values = b" ".join(lines[a + 1:b]).split()
            if len(values) >= 6:
                rings[by_name[name]].append(np.array(values, dtype=float).reshape(-1, 2))
    return rings


# --------------------------------------------------------------------------
# Raster drawing (numpy); pictures are drawn at S times their size and
# averaged down, which smooths every edge.

def thin(xy, quantum=0.25):
    """Drops points that fall into the same small cell as the point before."""
    q = np.round(xy / quantum)
    keep = np.ones(len(xy), bool)
    keep[1:] = np.any(q[1:] != q[:-1], axis=1)
    return xy[keep]


def fill_rings(lab, label, rings):
    """Even-odd fill of pixel-coordinate rings into the label raster."""
    hs, ws = lab.shape
    edges = []
    for r in rings:
        if len(r) < 3:
            continue
        edges.append(np.hstack([r, np.roll(r, -1, axis=0)]))
    if not edges:
        return
    e = np.vstack(edges)
    x0, y0, x1, y1 = e[:, 0], e[:, 1], e[:, 2], e[:, 3]
    r0 = np.clip(np.ceil(np.minimum(y0, y1) - 0.5), 0, hs).astype(np.int64)
    r1 = np.clip(np.ceil(np.maximum(y0, y1) - 0.5), 0, hs).astype(np.int64)
    n = r1 - r0
    sel = n > 0
    x0, y0, x1, y1, r0, n = x0[sel], y0[sel], x1[sel], y1[sel], r0[sel], n[sel]
    if not len(n):
        return
    idx = np.repeat(np.arange(len(n)), n)
    rows = r0[idx] + (np.arange(n.sum()) - np.repeat(np.cumsum(n) - n, n))
    t = (rows + 0.5 - y0[idx]) / (y1[idx] - y0[idx])
    xc = x0[idx] + t * (x1[idx] - x0[idx])
    order = np.lexsort((xc, rows))
    rows, xc = rows[order], xc[order]
    ca = np.clip(np.ceil(xc[0::2] - 0.5), 0, ws).astype(np.int64)
    cb = np.clip(np.ceil(xc[1::2] - 0.5), 0, ws).astype(np.int64)
    for r, a, b in zip(rows[0::2].tolist(), ca.tolist(), cb.tolist()):
        if b > a:
            lab[r, a:b] = label


def boundary_mask(lab):
    """Pixels on either side of a change of label (two pixels wide)."""
    m = np.zeros(lab.shape, bool)
    dx = lab[:, 1:] != lab[:, :-1]
    m[:, 1:] |= dx
    m[:, :-1] |= dx
    dy = lab[1:, :] != lab[:-1, :]
    m[1:, :] |= dy
    m[:-1, :] |= dy
    return m


def premul(hexcolor, alpha=1.0):
    r, g, b = rgb(hexcolor)
    return np.array([r * alpha, g * alpha, b * alpha, alpha], np.float32)


def downsample(img, s):
    h, w = img.shape[0] // s, img.shape[1] // s
    return img.reshape(h, s, w, s, 4).mean(axis=(1, 3))


def to_rgba8(img):
    """Premultiplied float RGBA -> straight 8-bit RGBA."""
    a = img[..., 3:4]
    rgbv = np.where(a > 0, img[..., :3] / np.maximum(a, 1e-6), 0)
    out = np.concatenate([rgbv, a], axis=2)
    return np.clip(np.round(out * 255), 0, 255).astype(np.uint8)


def over(top, bottom_hex):
    """Premultiplied RGBA over an opaque colour -> RGB float."""
    return top[..., :3] + np.array(rgb(bottom_hex), np.float32) * (1 - top[..., 3:4])


def write_png(path, rgba8):
    h, w = rgba8.shape[:2]
    raw = b"".join(b"\x00" + rgba8[y].tobytes() for y in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    write_bytes(path, data)


def write_jpeg(path, rgb_float):
    rgb8 = np.clip(np.round(rgb_float * 255), 0, 255).astype(np.uint8)
    h, w = rgb8.shape[:2]
    with tempfile.TemporaryDirectory() as tmp:
        ppm = Path(tmp) / "in.ppm"
        ppm.write_bytes(b"P6 %d %d 255\n" % (w, h) + rgb8.tobytes())
        out = Path(tmp) / "out.jpg"
        subprocess.run(["cjpeg", "-quality", "90", "-optimize", "-outfile", str(out), str(ppm)], check=True)
        write_bytes(path, out.read_bytes())


# --------------------------------------------------------------------------
# Map pictures

class Region:
    def __init__(self, rid, name, search, color):
        self.id, self.name, self.search, self.color = rid, name, search, color
        self.rings = []  # in map pixels


def world_xy(lonlat):
    x = (lonlat[:, 0] + 180) * WORLD_W / 360
    y = (90 - lonlat[:, 1]) * 400.25 / 180 - 14.25
    return np.column_stack([x, y])


def unwrap(ring):
    """Longitudes made continuous along the ring, its middle within -180..180.
    Also tells whether the ring runs once round the globe (Antarctica)."""
    lon = ring[:, 0]
    step = (np.diff(lon) + 180) % 360 - 180
    lon = np.concatenate([[lon[0]], lon[0] + np.cumsum(step)])
    closing = (lon[0] - lon[-1] + 180) % 360 - 180
    circles = abs(lon[-1] + closing - lon[0]) > 180
    lon = lon - 360 * np.floor((lon.mean() + 180) / 360)
    return np.column_stack([lon, ring[:, 1]]), circles


def world_rings(lonlat_rings):
    out = []
    for ring in lonlat_rings:
        ring, circles = unwrap(ring)
        if circles:  # closed along the pole
            first, last = ring[0], ring[-1]
            pole = -90.0 if ring[:, 1].mean() < 0 else 90.0
            ring = np.vstack([ring, [[last[0], pole], [first[0], pole]]])
        shifts = [0.0]
        if ring[:, 0].max() > 180:
            shifts.append(-360.0)
        if ring[:, 0].min() < -180:
            shifts.append(360.0)
        for s in shifts:
            out.append(world_xy(ring + [s, 0]))
    return out


def linear_xy(bounds, w, h):
    tllong, tllat, brlong, brlat = bounds

    def f(lonlat):
        x = w * (lonlat[:, 0] - tllong) / (brlong - tllong)
        y = h * (lonlat[:, 1] - tllat) / (brlat - tllat)
        return np.column_stack([x, y])
    return f


def inset_xy(lon0, lat0, lon1, lat1, box):
    """Fits a longitude/latitude box into a pixel box, keeping the shape at its mid latitude."""
    bx0, by0, bx1, by1 = box
    kx = math.cos(math.radians((lat0 + lat1) / 2))
    sx, sy = (bx1 - bx0) / ((lon1 - lon0) * kx), (by1 - by0) / (lat1 - lat0)
    s = min(sx, sy)
    ox = bx0 + ((bx1 - bx0) - (lon1 - lon0) * kx * s) / 2
    oy = by0 + ((by1 - by0) - (lat1 - lat0) * s) / 2

    def f(lonlat):
        x = ox + (lonlat[:, 0] - lon0) * kx * s
        y = oy + (lat1 - lonlat[:, 1]) * s
        return np.column_stack([x, y])
    return f


USA_ALASKA_BOX = (8, 318, 178, 436)
USA_HAWAII_BOX = (186, 378, 292, 436)
alaska_xy = inset_xy(-188.0, 51.0, -129.5, 71.6, USA_ALASKA_BOX)
hawaii_xy = inset_xy(-160.4, 18.8, -154.7, 22.4, USA_HAWAII_BOX)
usa_main_xy = linear_xy(USA_BOUNDS, USA_W, USA_H)


def usa_rings(code, lonlat_rings):
    out = []
    for ring in lonlat_rings:
        ring, _ = unwrap(ring)
        if code == "US-AK":
            out.append(alaska_xy(ring))
        elif code == "US-HI":
            if ring[:, 0].mean() > -161:  # the main islands; the north-western atolls stay off the map
                out.append(hawaii_xy(ring))
        else:
            out.append(usa_main_xy(ring))
    return out


def usa_city_xy(lat, lon):
    p = np.array([[lon, lat]])
    if lat > 50 and lon < -129:
        return alaska_xy(p)[0]
    if lat < 23 and lon < -154:
        return hawaii_xy(p)[0]
    return usa_main_xy(p)[0]


def draw_map(regions, w, h, scale=1.0, graticule=None, frames=(), s=4):
    """Premultiplied RGBA picture of the regions: transparent sea, white borders."""
    # Large regions first, so that a region enclosed by another stays on top.
    regions = sorted(regions, key=lambda r: -sum(np.ptp(q[:, 0]) * np.ptp(q[:, 1]) for q in r.rings))
    lab = np.zeros((h * s, w * s), np.uint8)
    for i, reg in enumerate(regions, start=1):
        fill_rings(lab, i, [thin(r * scale * s) for r in reg.rings])
    palette = np.zeros((len(regions) + 1, 4), np.float32)
    for i, reg in enumerate(regions, start=1):
        palette[i] = premul(reg.color)
    img = palette[lab]
    if graticule:
        lines = np.zeros(lab.shape, bool)
        for x in graticule[0]:
            c = int(round(x * scale * s))
            lines[:, max(c - 1, 0):c + 1] = True
        for y in graticule[1]:
            c = int(round(y * scale * s))
            lines[max(c - 1, 0):c + 1, :] = True
        img[lines & (lab == 0)] = premul("FFFFFF", 0.45)
    img[boundary_mask(lab)] = premul(BORDER)
    for x0, y0, x1, y1 in frames:
        x0, y0, x1, y1 = (int(round(v * scale * s)) for v in (x0, y0, x1, y1))
        for sl in (np.s_[y0:y0 + 2, x0:x1], np.s_[y1 - 2:y1, x0:x1], np.s_[y0:y1, x0:x0 + 2], np.s_[y0:y1, x1 - 2:x1]):
            img[sl] = premul("999999")
    return downsample(img, s)


def simplify(pts, eps):
    """Douglas-Peucker: the fewest points within eps pixels of the outline."""
    keep = np.zeros(len(pts), bool)
    keep[0] = keep[-1] = True
    stack = [(0, len(pts) - 1)]
    while stack:
        a, b = stack.pop()
        if b <= a + 1:
            continue
        seg = pts[b] - pts[a]
        rel = pts[a + 1:b] - pts[a]
        norm = math.hypot(seg[0], seg[1])
        d = np.abs(seg[0] * rel[:, 1] - seg[1] * rel[:, 0]) / norm if norm else np.hypot(rel[:, 0], rel[:, 1])
        i = int(np.argmax(d))
        if d[i] > eps:
            keep[a + 1 + i] = True
            stack += [(a, a + 1 + i), (a + 1 + i, b)]
    return pts[keep]


def drawn_piece(ring):
    """The points of a ring as the map movie draws it, or None when it is too small to draw."""
    if np.ptp(ring[:, 0]) * np.ptp(ring[:, 1]) < 0.05:
        return None
    pts = simplify(thin(ring, 0.1), 0.3)
    return pts if len(pts) >= 3 else None


def svg_ring(ring):
    pts = drawn_piece(ring)
    if pts is None:
        return ""
    return "M" + " ".join("%s %s" % (fmt1(x), fmt1(y)) for x, y in pts) + "Z"


def fmt1(v):
    t = "%.1f" % v
    return t[:-2] if t.endswith(".0") else t


def map_svg(regions, w, h, places, place_xy):
    """The map movie: the shapes of each region in map pixels, keyed by its land id.

    Larger shapes come first, so that a region enclosed by another stays on
    top. A region too small to see gets a round mark (small_region_marks) in
    place of its pieces that lie within it; the marks are sorted in as shapes
    of their own size, so they lie over the large regions around them and
    under small ones. Areas that are no region of the map (id "") are drawn
    but never highlighted."""
    marks = small_region_marks(regions, w, h, places, place_xy)
    mark_of = {reg.id: (x, y) for reg, x, y in marks}
    shapes = []  # (size, svg element)
    for reg in regions:
        rings = reg.rings
        if reg.id in mark_of:  # pieces within the mark would only show as a speck on it
            x, y = mark_of[reg.id]
            rings = [r for r in rings if np.hypot(r[:, 0] - x, r[:, 1] - y).max() > MARK_RADIUS]
        d = "".join(svg_ring(r) for r in rings)
        if not d:
            continue
        size = sum(np.ptp(q[:, 0]) * np.ptp(q[:, 1]) for q in reg.rings)
        if reg.id:
            shapes.append((size, '<path data-land="%s" fill="#%s" d="%s"/>' % (esc(reg.id), reg.color or "DDDDDD", d)))
        else:
            shapes.append((size, '<path class="olvanta-unlisted" fill="#%s" d="%s"/>' % (reg.color or "DDDDDD", d)))
    for reg, x, y in marks:
        shapes.append(((2 * MARK_RADIUS) ** 2, '<path data-land="%s" fill="#%s" d="%s"/>'
                       % (esc(reg.id), reg.color or "DDDDDD", mark_path(x, y))))
    out = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">' % (w, h, w, h)]
    out += [element for _, element in sorted(shapes, key=lambda s: -s[0])]  # stable: ties keep their order
    out.append("</svg>")
    return "\n".join(out) + "\n"


def thumbnail(regions, w, h, **kw):
    """The map fitted into the chooser's thumbnail, on white, the sea in the map's colour."""
    scale = min((THUMB_W - 8) / w, (THUMB_H - 8) / h)
    tw, th = int(round(w * scale)), int(round(h * scale))
    pic = draw_map(regions, tw, th, scale=scale, **kw)
    out = np.ones((THUMB_H, THUMB_W, 3), np.float32)
    ox, oy = (THUMB_W - tw) // 2, (THUMB_H - th) // 2
    out[oy:oy + th, ox:ox + tw] = over(pic, OCEAN)
    return out


# --------------------------------------------------------------------------
# Marks of small regions

# A region none of whose drawn pieces covers this many square pixels cannot be
# seen or pointed at on the map (Monaco, Singapore, the Maldives): it gets a
# round mark at its place, on top of the regions around it.
MARK_MIN_PIECE = 2.5
MARK_RADIUS = 3.0
# Marks nearer to each other than this are pushed apart (the Lesser Antilles,
# Saint Martin's two halves): no mark covers the middle of another, so each
# shows and can be pointed at.
MARK_SPACING = MARK_RADIUS

# Where the mark of a small region of the world map goes: its capital or main
# town (latitude, longitude in degrees). The tool refuses a place farther than
# a mark's width from the region's outline data, which catches a slip of sign.
# A region not listed here (Palestine) takes the middle of its largest piece.
WORLD_MARK_PLACES = {
    "AD": (42.5063, 1.5218),      # Andorra la Vella
    "AG": (17.1274, -61.8468),    # St. John's
    "AI": (18.2170, -63.0578),    # The Valley
    "AS": (-14.2781, -170.7025),  # Pago Pago
    "AW": (12.5240, -70.0270),    # Oranjestad
    "AX": (60.0973, 19.9348),     # Mariehamn
    "BB": (13.0969, -59.6145),    # Bridgetown
    "BH": (26.2285, 50.5860),     # Manama
    "BL": (17.8962, -62.8498),    # Gustavia
    "BM": (32.2949, -64.7814),    # Hamilton
    "BN": (4.9031, 114.9398),     # Bandar Seri Begawan
    "BQ": (12.1443, -68.2655),    # Kralendijk
    "BS": (25.0443, -77.3504),    # Nassau
    "BV": (-54.4208, 3.3464),     # Bouvet Island
    "CC": (-12.1887, 96.8296),    # West Island
    "CK": (-21.2075, -159.7750),  # Avarua
    "CV": (14.9330, -23.5133),    # Praia
    "CW": (12.1091, -68.9316),    # Willemstad
    "CX": (-10.4217, 105.6791),   # Flying Fish Cove
    "DM": (15.3010, -61.3870),    # Roseau
    "FM": (6.9248, 158.1610),     # Palikir
    "FO": (62.0107, -6.7741),     # Torshavn
    "GD": (12.0561, -61.7488),    # St. George's
    "GG": (49.4555, -2.5368),     # St Peter Port
    "GI": (36.1408, -5.3536),     # Gibraltar
    "GP": (15.9985, -61.7255),    # Basse-Terre
    "GU": (13.4757, 144.7489),    # Hagatna
    "HK": (22.2793, 114.1628),    # Victoria
    "HM": (-53.1000, 73.5200),    # Heard Island
    "IM": (54.1523, -4.4861),     # Douglas
    "IO": (-7.3133, 72.4111),     # Diego Garcia
    "JE": (49.1868, -2.1066),     # Saint Helier
    "KI": (1.3290, 172.9790),     # South Tarawa
    "KM": (-11.7022, 43.2551),    # Moroni
    "KN": (17.3026, -62.7177),    # Basseterre
    "KY": (19.2866, -81.3744),    # George Town
    "LC": (14.0101, -60.9875),    # Castries
    "LI": (47.1410, 9.5209),      # Vaduz
    "LU": (49.6116, 6.1319),      # Luxembourg
    "MC": (43.7384, 7.4246),      # Monaco
    "MF": (18.0680, -63.0830),    # Marigot
    "MH": (7.0897, 171.3803),     # Majuro
    "MO": (22.1987, 113.5439),    # Macao
    "MP": (15.2123, 145.7545),    # Saipan
    "MQ": (14.6161, -61.0588),    # Fort-de-France
    "MS": (16.7918, -62.2106),    # Brades
    "MT": (35.8989, 14.5146),     # Valletta
    "MU": (-20.1609, 57.5012),    # Port Louis
    "MV": (4.1755, 73.5093),      # Male
    "NF": (-29.0564, 167.9597),   # Kingston
    "NR": (-0.5477, 166.9209),    # Yaren
    "NU": (-19.0544, -169.8672),  # Alofi
    "PF": (-17.5516, -149.5585),  # Papeete
    "PM": (46.7811, -56.1764),    # Saint-Pierre
    "PN": (-25.0660, -130.1015),  # Adamstown
    "PW": (7.5006, 134.6242),     # Ngerulmud
    "RE": (-20.8823, 55.4504),    # Saint-Denis
    "SB": (-9.4456, 159.9729),    # Honiara
    "SC": (-4.6191, 55.4513),     # Victoria
    "SG": (1.2903, 103.8520),     # Singapore
    "SH": (-15.9244, -5.7181),    # Jamestown
    "SM": (43.9424, 12.4578),     # San Marino
    "ST": (0.3365, 6.7273),       # Sao Tome
    "SX": (18.0260, -63.0458),    # Philipsburg
    "TC": (21.4612, -71.1419),    # Cockburn Town
    "TK": (-9.1683, -171.8097),   # Nukunonu
    "TO": (-21.1394, -175.2049),  # Nuku'alofa
    "TT": (10.6549, -61.5019),    # Port of Spain
    "TV": (-8.5211, 179.1983),    # Funafuti
    "UM": (19.2823, 166.6470),    # Wake Island
    "VA": (41.9029, 12.4534),     # Vatican City
    "VC": (13.1600, -61.2248),    # Kingstown
    "VG": (18.4286, -64.6185),    # Road Town
    "VI": (18.3419, -64.9307),    # Charlotte Amalie
    "VU": (-17.7334, 168.3273),   # Port Vila
    "WF": (-13.2825, -176.1745),  # Mata-Utu
    "WS": (-13.8333, -171.7667),  # Apia
    "YT": (-12.7806, 45.2279),    # Mamoudzou
}


def ring_area(pts):
    x, y = pts[:, 0], pts[:, 1]
    return abs(float(np.dot(x, np.roll(y, -1)) - np.dot(y, np.roll(x, -1)))) / 2


def ring_centre(pts):
    """Centre of gravity of a ring (its mean point when it has no area)."""
    x, y = pts[:, 0], pts[:, 1]
    cross = x * np.roll(y, -1) - np.roll(x, -1) * y
    a = float(cross.sum()) / 2
    if abs(a) < 1e-9:
        return float(x.mean()), float(y.mean())
    return (float(((x + np.roll(x, -1)) * cross).sum()) / (6 * a),
            float(((y + np.roll(y, -1)) * cross).sum()) / (6 * a))


def needs_mark(reg):
    pieces = [drawn_piece(r) for r in reg.rings]
    return max((ring_area(p) for p in pieces if p is not None), default=0.0) < MARK_MIN_PIECE


def mark_place(reg, places, place_xy):
    """Map pixels of a region's mark: from the table, else the middle of its largest ring."""
    if reg.id in places:
        lat, lon = places[reg.id]
        x, y = (float(v) for v in place_xy(lat, lon))
        if reg.rings:
            gap = min(float(np.hypot(r[:, 0] - x, r[:, 1] - y).min()) for r in reg.rings)
            if gap > 2 * MARK_RADIUS:
                sys.exit("the mark of %s lies %.1f px from its outline: check its place" % (reg.id, gap))
        return x, y
    if not reg.rings:
        sys.exit("region %s has no outline and no place for its mark" % reg.id)
    return ring_centre(max(reg.rings, key=ring_area))


def spread_marks(pts, w, h):
    """Pushes marks nearer than MARK_SPACING apart, each by half the missing
    distance (two at one place: one up, one down), and keeps them on the map."""
    pts = [list(p) for p in pts]
    lo = MARK_RADIUS + 0.5
    for _ in range(1000):
        moved = False
        for i in range(len(pts)):
            for j in range(i + 1, len(pts)):
                dx, dy = pts[j][0] - pts[i][0], pts[j][1] - pts[i][1]
                d = math.hypot(dx, dy)
                if d >= MARK_SPACING - 1e-6:
                    continue
                if d < 1e-9:
                    dx, dy, d = 0.0, 1.0, 1.0
                push = (MARK_SPACING - d) / 2
                pts[i][0] -= push * dx / d
                pts[i][1] -= push * dy / d
                pts[j][0] += push * dx / d
                pts[j][1] += push * dy / d
                moved = True
        for p in pts:
            p[0] = min(max(p[0], lo), w - lo)
            p[1] = min(max(p[1], lo), h - lo)
        if not moved:
            return pts
    sys.exit("the marks of small regions cannot be spread apart")


def small_region_marks(regions, w, h, places, place_xy):
    """(region, x, y) of every region that needs a mark, from north to south,
    so that a mark drawn later covers the southern edge of the one above."""
    marked = [r for r in regions if r.id and needs_mark(r)]
    stray = sorted(set(places) - {r.id for r in marked})
    if stray:
        sys.exit("places for regions that get no mark: " + " ".join(stray))
    pts = spread_marks([mark_place(r, places, place_xy) for r in marked], w, h)
    return sorted(((r, x, y) for r, (x, y) in zip(marked, pts)), key=lambda m: (m[2], m[1], m[0].id))


def mark_path(x, y):
    """A circle as two half arcs: a path like the regions' own, which the player draws, colours and highlights."""
    r = fmt1(MARK_RADIUS)
    return "M%s %sA%s %s 0 1 0 %s %sA%s %s 0 1 0 %s %sZ" % (
        fmt1(x - MARK_RADIUS), fmt1(y), r, r, fmt1(x + MARK_RADIUS), fmt1(y),
        r, r, fmt1(x - MARK_RADIUS), fmt1(y))


# --------------------------------------------------------------------------
# Text files

def write_bytes(path, data):
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def write_text(path, text):
    write_bytes(path, text.encode("utf-8"))


def cdata(text):
    return "<![CDATA[%s]]>" % text.replace("]]>", "]]]]><![CDATA[>")


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def num(v):
    return "%.2f" % v


def module_defaults(title, bgimage):
    font = '<font face="Arial" size="16" color="#333333"><b>%s</b></font>' % title
    return "\n".join([
        '\t\t<module id="standard" src="modules/standard.swf">',
        '\t\t\t<config id="titlealign" value="tl"/>',
        '\t\t\t<config id="title">%s</config>' % cdata(font),
        '\t\t\t<config id="titlefont" face="Arial" size="16" color="333333" bold="yes" italic="no" underline="no"/>',
        '\t\t\t<config id="bgcolor" value="%s"/>' % OCEAN,
        '\t\t\t<config id="bgimage" value="%s"/>' % bgimage,
        '\t\t\t<config id="bgalpha" value="100"/>',
        '\t\t\t<config id="tooltips" value="on"/>',
        '\t\t\t<config id="bordercolor" value="%s"/>' % BORDER,
        '\t\t\t<config id="zooming" value="on" orientation="0" bgcolor="FFFFFF" bordercolor="999999" symbolcolor="6789CC"/>',
        '\t\t\t<config id="tooltipconfig" txtcolor="000000" bgcolor="FFFFEE" bgalpha="100" borderthick="1" '
        'bordercolor="000000" margin="0" roundcorner="0" customwidth="0"/>',
        '\t\t</module>',
    ])


def point_xml(pid, x, y, name, icon="icons/standard/dot_red.swf"):
    return "\n".join([
        '\t<point id="%d" x="%s" y="%s" categoryid="0">' % (pid, num(x), num(y)),
        '\t\t<data id="name">%s</data>' % cdata(name),
        '\t\t<data id="labeltxt" position="3">%s</data>' % cdata(name),
        '\t\t<data id="pointtype" value="%s"/>' % icon,
        '\t\t<data id="angle" value="0"/>',
        '\t\t<data id="scale" value="100"/>',
        '\t\t<data id="pointover" type="tooltip">',
        '\t\t\t<tooltip>%s</tooltip>' % cdata(name),
        '\t\t</data>',
        '\t\t<data id="pointclick" type="url"><url src="" target="_blank"/></data>',
        '\t</point>',
    ])


def map_xml(mid, title, description, w, h, land_text, geo, module, regions, points=()):
    out = ["<mapdata>", "\t<info>",
           "\t\t<id>%s</id>" % mid,
           "\t\t<title>%s</title>" % cdata(title),
           "\t\t<description>%s</description>" % cdata(description),
           "\t\t<width>%d</width>" % w,
           "\t\t<height>%d</height>" % h,
           "\t\t<land_text>%s</land_text>" % cdata(land_text),
           "\t</info>"]
    if geo:
        out += ["\t<geoinfo>",
                "\t\t<isgeosupport>yes</isgeosupport>",
                "\t\t<isoutbound>no</isoutbound>",
                "\t\t<tllong>%s</tllong>" % geo[0],
                "\t\t<tllat>%s</tllat>" % geo[1],
                "\t\t<brlong>%s</brlong>" % geo[2],
                "\t\t<brlat>%s</brlat>" % geo[3],
                "\t</geoinfo>"]
    out += ["\t<default>", module,
            "\t\t<land>",
            '\t\t\t<data id="color" value="DDDDDD"/>',
            '\t\t\t<data id="colorover" value="FF9933"/>',
            '\t\t\t<data id="url">%s</data>' % cdata(""),
            '\t\t\t<data id="urltarget">%s</data>' % cdata("_blank"),
            "\t\t</land>",
            "\t</default>"]
    for reg in regions:
        out += ['\t<land id="%s">' % reg.id,
                '\t\t<data id="name">%s</data>' % cdata(reg.name),
                '\t\t<data id="googlemapsearch">%s</data>' % cdata(reg.search)]
        if reg.color:
            out += ['\t\t<data id="color" value="%s"/>' % reg.color,
                    '\t\t<data id="colorover" value="%s"/>' % darker(reg.color)]
        out += ["\t</land>"]
    out += list(points)
    out += ["</mapdata>", ""]
    return "\n".join(out)


# --------------------------------------------------------------------------
# Templates

def make_world(names, continents, cities):
    countries = iso_countries()
    tz_area = {}
    for cc, _, tz, _, _ in cities:
        tz_area.setdefault(cc, tz.split("/")[0])
    regions = []
    for code, name in countries:
        cont = continents.get(code) or TZ_AREA_CONTINENT.get(tz_area.get(code))
        regions.append(Region(code, name, name, CONTINENT_COLORS.get(cont)))
    drawn = [c for c in sorted(names) if "." not in c]
    outlines = dcw_outlines(drawn, names)
    by_id = {r.id: r for r in regions}
    unlisted = Region("", "", "", "DDDDDD")  # outlines of areas without an ISO 3166-1 code
    for code in drawn:
        (by_id.get(code) or unlisted).rings += world_rings(outlines[code])
    shapes = [r for r in regions if r.rings] + [unlisted]
    for r in shapes:
        r.color = r.color or "DDDDDD"
    graticule = ([(lon + 180) * WORLD_W / 360 for lon in range(-150, 180, 30)],
                 [(90 - lat) * 400.25 / 180 - 14.25 for lat in range(-60, 90, 30)])

    folder = DATA / "Maps" / "worldcountries"
    # The picture under the map: the graticule over the sea; the regions are the map movie's.
    write_png(folder / "files" / "worldcountries.png", to_rgba8(draw_map([], WORLD_W, WORLD_H, graticule=graticule)))
    write_jpeg(folder / "map.jpg", thumbnail(shapes, WORLD_W, WORLD_H))
    write_text(folder / "map.swf", map_svg(regions + [unlisted], WORLD_W, WORLD_H, WORLD_MARK_PLACES,
                                           lambda lat, lon: world_xy(np.array([[lon, lat]]))[0]))
    geo = ("-180", "%.7f" % WORLD_TOP_LAT, "180", "-90")
    write_text(folder / "map.xml", map_xml(
        "worldcountries", "World Countries",
        "The countries and territories of the world (ISO 3166-1) on an equirectangular map.",
        WORLD_W, WORLD_H, "Country/Territory", geo,
        module_defaults("World Map", "files/worldcountries.png"), regions))
    return regions


def make_usa(names, cities):
    color_of = {}
    for color, states in CENSUS_REGIONS.values():
        for st in states.split():
            color_of["US-" + st] = color
    regions = [Region(code, name, "%s, United States" % name, color_of[code]) for code, name in iso_us_states()]
    codes = ["US." + r.id[3:] for r in regions]
    outlines = dcw_outlines(codes, names)
    for reg, code in zip(regions, codes):
        reg.rings = usa_rings(reg.id, outlines[code])

    folder = DATA / "Maps" / "usa"
    frames = (USA_ALASKA_BOX, USA_HAWAII_BOX)
    write_png(folder / "files" / "usa.png", to_rgba8(draw_map([], USA_W, USA_H, frames=frames)))
    write_jpeg(folder / "map.jpg", thumbnail(regions, USA_W, USA_H, frames=frames))
    write_text(folder / "map.swf", map_svg(regions, USA_W, USA_H, {}, usa_city_xy))
    points, pid = [], 0
    for cc, name, tz, lat, lon in cities:
        if tz in ("America/New_York", "America/Chicago", "America/Los_Angeles"):
            pid += 1
            x, y = usa_city_xy(lat, lon)
            points.append(point_xml(pid, x, y, name))
    geo = tuple("%g" % v for v in USA_BOUNDS)
    write_text(folder / "map.xml", map_xml(
        "usa", "United States",
        "The 50 states and the District of Columbia; Alaska and Hawaii are drawn in boxes at the lower left, "
        "outside the longitude/latitude bounds.",
        USA_W, USA_H, "State", geo, module_defaults("United States", "files/usa.png"), regions, points))
    return regions


def make_custom():
    folder = DATA / "Maps" / "custom"
    w, h = 800, 600
    ys, xs = np.mgrid[0:h, 0:w]
    canvas = np.ones((h, w, 3), np.float32) * np.array(rgb("F4F4F4"), np.float32)
    grid = (xs % 50 == 0) | (ys % 50 == 0)
    canvas[grid] = rgb("E2E2E2")
    write_jpeg(folder / "custom.jpg", canvas)

    # Thumbnail: a framed picture with a sun and two hills.
    s = 4
    ys, xs = (np.mgrid[0:THUMB_H * s, 0:THUMB_W * s] + 0.5) / s
    img = np.zeros((THUMB_H * s, THUMB_W * s, 4), np.float32)
    img[...] = premul("FFFFFF")
    inside = (xs > 16) & (xs < 106) & (ys > 22) & (ys < 98)
    img[inside] = premul("CFE8F7")
    img[inside & ((xs - 80) ** 2 + (ys - 42) ** 2 < 64)] = premul("F5C04A")
    img[inside & (ys > 98 - 40 * np.exp(-((xs - 45) / 18) ** 2))] = premul("8DBF7A")
    img[inside & (ys > 98 - 28 * np.exp(-((xs - 78) / 16) ** 2))] = premul("6FA35F")
    frame = ((xs > 13) & (xs < 109) & (ys > 19) & (ys < 101)) & ~inside
    img[frame] = premul("777777")
    write_jpeg(folder / "map.jpg", over(downsample(img, s), "FFFFFF"))

    module = module_defaults("", "").replace(
        '<config id="bgcolor" value="%s"/>' % OCEAN, '<config id="bgcolor" value="FFFFFF"/>')
    write_text(folder / "map.xml", map_xml(
        "custom", "Custom Map", "A map drawn from a picture of your own (GIF, JPEG or PNG).",
        w, h, "Region", None, module, []))


# --------------------------------------------------------------------------
# Catalogs

def make_catalogs(cities):
    # Only templates added from packages are listed; the built-in ones are not.
    write_text(DATA / "installed.xml", "\n".join(
        ["<installed>", "\t<modules>", "\t</modules>", "\t<maps>", "\t</maps>", "</installed>", ""]))

    categories = [
        (999, "Standard Maps", ["worldcountries", "usa"]),
        (1, "Latitude/Longitude Maps", ["worldcountries", "usa"]),
        (2, "World and Continents", ["worldcountries"]),
        (3, "Countries", ["usa"]),
        (777, "Installed Templates", []),
    ]
    out = ["<template>", "\t<mapfilterlist>"]
    out += ['\t\t<item id="%d">%s</item>' % (cid, esc(name)) for cid, name, _ in categories]
    out += ["\t</mapfilterlist>"]
    for cid, _, members in categories:
        out += ['\t<mapfilter id="%d">' % cid] + ['\t\t<templ id="%s"/>' % m for m in members] + ["\t</mapfilter>"]
    out += ["\t<deprecatedmap>", "\t</deprecatedmap>", "</template>", ""]
    write_text(DATA / "mapfilter.xml", "\n".join(out))

    write_text(DATA / "recentmap.xml", "<recent>\n    <maps>\n    </maps>\n</recent>\n")

    world = sorted(((c[1], world_xy(np.array([[c[4], c[3]]]))[0]) for c in cities), key=lambda t: t[0])
    usa = sorted(((c[1], usa_city_xy(c[3], c[4])) for c in cities if c[0] == "US"), key=lambda t: t[0])
    out = ["<templates>"]
    for tid, rows, (w, h) in (("worldcountries", world, (WORLD_W, WORLD_H)), ("usa", usa, (USA_W, USA_H))):
        out.append('\t<template id="%s">' % tid)
        for name, (x, y) in rows:
            if 0 <= x <= w and 0 <= y <= h:
                out.append('\t\t<city x="%s" y="%s">\n\t\t\t<name>%s</name>\n\t\t</city>' % (num(x), num(y), esc(name)))
        out.append("\t</template>")
    out += ["</templates>", ""]
    write_text(DATA / "mapcity.xml", "\n".join(out))

    items = [("title", "Interactive Map"),
             ("description", "An interactive map made with Olvanta.")]
    keywords = ["interactive map", "clickable map", "map"]
    items += [("keyword%d" % n, keywords[n - 1] if n <= len(keywords) else "") for n in range(1, 13)]
    items += [("bgcolor", "EEEEEE")]
    write_text(DATA / "htmlsettings.xml", "\n".join(
        ["<htmldata>"] + ['\t<data name="%s">%s</data>' % (k, cdata(v)) for k, v in items] + ["</htmldata>", ""]))


# --------------------------------------------------------------------------
# Icons

def icon_canvas(w, h, s=8):
    ys, xs = (np.mgrid[0:h * s, 0:w * s] + 0.5) / s
    return xs, ys, np.zeros((h * s, w * s, 4), np.float32), s


def in_polygon(xs, ys, pts):
    inside = np.zeros(xs.shape, bool)
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        if y0 == y1:
            continue
        cross = ((y0 <= ys) & (ys < y1)) | ((y1 <= ys) & (ys < y0))
        xc = x0 + (ys - y0) * (x1 - x0) / (y1 - y0)
        inside ^= cross & (xs < xc)
    return inside


def star_points(cx, cy, r_out, r_in, n=5):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def paint(img, mask, hexcolor):
    img[mask] = premul(hexcolor)


def shrink(mask, px, s):
    """The mask eroded by about px pixels of an icon drawn at s times its size."""
    out = mask.copy()
    for d in range(1, int(round(px * s)) + 1):
        out &= np.roll(mask, d, 0) & np.roll(mask, -d, 0) & np.roll(mask, d, 1) & np.roll(mask, -d, 1)
    return out


def rimmed(img, mask, color, s, rim=1.2):
    """A shape in its colour with a darker rim."""
    paint(img, mask, darker(color, 0.7))
    paint(img, shrink(mask, rim, s), color)


def dot_icon(color, size=16):
    xs, ys, img, s = icon_canvas(size, size)
    c, r = size / 2, size / 2 - 1.5
    disc = (xs - c) ** 2 + (ys - c) ** 2 < r * r
    rimmed(img, disc, color, s)
    shine = disc & ((xs - c + r * 0.35) ** 2 + (ys - c + r * 0.35) ** 2 < (r * 0.3) ** 2)
    img[shine] = img[shine] * 0.4 + premul("FFFFFF") * 0.6
    return to_rgba8(downsample(img, s))


def ring_icon(color, size=16):
    xs, ys, img, s = icon_canvas(size, size)
    d = np.sqrt((xs - size / 2) ** 2 + (ys - size / 2) ** 2)
    paint(img, (d < size / 2 - 1.5) & (d > size / 2 - 5), color)
    return to_rgba8(downsample(img, s))


def pin_icon(color):
    # The tip of the pin is the middle of the picture, where the placemark is.
    w, h = 24, 48
    xs, ys, img, s = icon_canvas(w, h)
    cx, cy, r = 12, 9.5, 8
    head = (xs - cx) ** 2 + (ys - cy) ** 2 < r * r
    body = in_polygon(xs, ys, [(cx - 6.2, 14.5), (cx + 6.2, 14.5), (cx, 24)])
    rimmed(img, head | body, color, s)
    paint(img, (xs - cx) ** 2 + (ys - cy) ** 2 < 3.2 ** 2, "FFFFFF")
    return to_rgba8(downsample(img, s))


def star_icon(color, size):
    xs, ys, img, s = icon_canvas(size, size)
    shape = in_polygon(xs, ys, star_points(size / 2, size / 2 + size * 0.04, size * 0.48, size * 0.2))
    rimmed(img, shape, color, s, rim=max(1.0, size / 24))
    return to_rgba8(downsample(img, s))


def polygon_icon(color, size, pts):
    xs, ys, img, s = icon_canvas(size, size)
    rimmed(img, in_polygon(xs, ys, pts), color, s)
    return to_rgba8(downsample(img, s))


def gif_lzw(indices, min_size):
    clear, eoi = 1 << min_size, (1 << min_size) + 1
    out, acc, nbits = bytearray(), 0, 0
    size = min_size + 1

    def emit(code):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    table = {bytes([i]): i for i in range(clear)}
    nxt = eoi + 1
    emit(clear)
    w = b""
    for k in indices:
        wk = w + bytes([k])
        if wk in table:
            w = wk
            continue
        emit(table[w])
        table[wk] = nxt
        nxt += 1
        if nxt > (1 << size) and size < 12:
            size += 1
        if nxt == 4096:
            emit(clear)
            table = {bytes([i]): i for i in range(clear)}
            nxt, size = eoi + 1, min_size + 1
        w = bytes([k])
    if w:
        emit(table[w])
    emit(eoi)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def write_gif(path, frames, delay_cs):
    """Animated GIF that loops forever; pixels under half covered are transparent."""
    colors = []
    for f in frames:
        for px in f[f[..., 3] >= 128][:, :3].tolist():
            if tuple(px) not in colors:
                colors.append(tuple(px))
    if len(colors) > 255:
        raise ValueError("too many colours for a GIF: %d" % len(colors))
    bits = max(1, math.ceil(math.log2(len(colors) + 1)))
    table = [(0, 0, 0)] + colors + [(0, 0, 0)] * ((1 << bits) - len(colors) - 1)
    index = {c: i + 1 for i, c in enumerate(colors)}
    h, w = frames[0].shape[:2]
    out = bytearray(b"GIF89a" + struct.pack("<HHBBB", w, h, 0x80 | 0x70 | (bits - 1), 0, 0))
    out += bytes(v for c in table for v in c)
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    for f in frames:
        idx = [index[tuple(p[:3])] if p[3] >= 128 else 0 for p in f.reshape(-1, 4).tolist()]
        out += b"\x21\xF9\x04" + struct.pack("<BHB", 0x09, delay_cs, 0) + b"\x00"
        out += b"\x2C" + struct.pack("<HHHHB", 0, 0, w, h, 0)
        min_size = max(2, bits)
        data = gif_lzw(idx, min_size)
        out += bytes([min_size])
        for i in range(0, len(data), 255):
            out += bytes([len(data[i:i + 255])]) + data[i:i + 255]
        out += b"\x00"
    out += b"\x3B"
    write_bytes(path, bytes(out))


def flat_frame(draw, size=32):
    """One GIF frame without smoothing (GIF transparency is all or nothing)."""
    ys, xs = np.mgrid[0:size, 0:size] + 0.5
    img = np.zeros((size, size, 4), np.uint8)
    for mask, color in draw(xs, ys):
        img[mask] = [*(int(color[i:i + 2], 16) for i in (0, 2, 4)), 255]
    return img


def pulse_frames(color, n=8, size=32):
    frames = []
    for k in range(n):
        def draw(xs, ys, k=k):
            d = np.sqrt((xs - size / 2) ** 2 + (ys - size / 2) ** 2)
            r = 6 + k * (size / 2 - 7) / (n - 1)
            width = 2.4 - 1.4 * k / (n - 1)
            return [((d > r - width) & (d < r), color), (d < 5.5, darker(color, 0.75)), (d < 4.3, color)]
        frames.append(flat_frame(draw, size))
    return frames


def blink_star_frames(color, n=8, size=32):
    frames = []
    for k in range(n):
        f = 0.62 + 0.38 * (0.5 + 0.5 * math.cos(2 * math.pi * k / n))

        def draw(xs, ys, f=f):
            outer = in_polygon(xs, ys, star_points(size / 2, size / 2 + 1, 15 * f, 6.2 * f))
            inner = in_polygon(xs, ys, star_points(size / 2, size / 2 + 1, 12.5 * f, 5.0 * f))
            return [(outer, darker(color, 0.65)), (inner, color)]
        frames.append(flat_frame(draw, size))
    return frames


def make_icons():
    std = DATA / "icons" / "standard"
    listed = []

    def put(name, rgba):
        write_png(std / name, rgba)
        listed.append(name)

    # The editor's default icons carry the .swf names the editor asks for, but
    # hold PNG pictures: Olvanta plays no Flash, and picture readers go by content.
    put("dot_red.swf", dot_icon("E03C31"))
    put("star.swf", star_icon("F5C518", 64))
    for name, color in (("dot_blue", "2F6FD0"), ("dot_green", "2E9E4F"), ("dot_orange", "F28C28"),
                        ("dot_purple", "8E4FC2"), ("dot_black", "333333")):
        put(name + ".png", dot_icon(color))
    for name, color in (("pin_red", "E03C31"), ("pin_blue", "2F6FD0"), ("pin_green", "2E9E4F")):
        put(name + ".png", pin_icon(color))
    put("star_red.png", star_icon("E03C31", 20))
    put("ring_red.png", ring_icon("E03C31"))
    put("square_blue.png", polygon_icon("2F6FD0", 14, [(1.5, 1.5), (12.5, 1.5), (12.5, 12.5), (1.5, 12.5)]))
    put("triangle_green.png", polygon_icon("2E9E4F", 16, [(8, 1.5), (14.8, 14), (1.2, 14)]))
    put("diamond_orange.png", polygon_icon("F28C28", 16, [(8, 0.8), (15.2, 8), (8, 15.2), (0.8, 8)]))

    anim = DATA / "icons" / "animated"
    animated = []
    for name, color in (("pulse_red", "E03C31"), ("pulse_blue", "2F6FD0"), ("pulse_green", "2E9E4F")):
        write_gif(anim / (name + ".gif"), pulse_frames(color), 10)
        animated.append(name + ".gif")
    write_gif(anim / "blink_star.gif", blink_star_frames("F5C518"), 10)
    animated.append("blink_star.gif")

    write_text(DATA / "iconlist.xml", "\n".join(
        ["<iconlist>", "\t<standard>"] + ['\t\t<icon id="%s"/>' % n for n in listed]
        + ["\t</standard>", "\t<animated>"] + ['\t\t<icon id="%s"/>' % n for n in animated]
        + ["\t</animated>", "</iconlist>", ""]))


# --------------------------------------------------------------------------
# Page templates and the files folder

STYLE_CSS = """\
/* Style of the map pages; put into each page in place of its style placeholder. */
html, body { margin: 0; padding: 0; }
body { font-family: Arial, Helvetica, sans-serif; font-size: 13px; color: #333333; }
.olvanta-page { box-sizing: border-box; padding: 16px; }
.olvanta-map { display: inline-block; line-height: normal; vertical-align: top; text-align: left; }
.olvanta-noplayer { margin: 0; padding: 12px; line-height: 1.4; color: #555555;
  background: #ffffff; border: 1px dashed #999999; }
.olvanta-layout-left .olvanta-page { text-align: left; }
.olvanta-layout-center .olvanta-page { text-align: center; }
.olvanta-layout-right .olvanta-page { text-align: right; }
html.olvanta-layout-full, .olvanta-layout-full body { height: 100%; overflow: hidden; }
.olvanta-layout-full .olvanta-page { height: 100%; padding: 0; }
.olvanta-layout-full .olvanta-map { display: block; width: 100%; height: 100%; }
"""

NO_SCRIPT = "This interactive map is drawn by JavaScript, which is turned off in this browser."

# The map's box: the player (loaded by the script below it) draws into it.
FLASH_OBJECT = """\
<div class="olvanta-movie" data-movie="%_SWF_PATH_%" data-base="%_SWF_BASE_%" data-flashvars="%_SWF_FLASHVARS_%" data-width="%_SWF_WIDTH_%" data-height="%_SWF_HEIGHT_%">
<noscript><p class="olvanta-noplayer">""" + NO_SCRIPT + """</p></noscript>
</div>
<script src="%_SWF_BASE_%olvanta-player.js"></script>
"""


def layout_page(kind):
    return """\
<!DOCTYPE html>
<html lang="en" class="olvanta-layout-%s">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Olvanta">
<meta name="description" content="%%_HTML_DESCRIPTION_%%">
<meta name="keywords" content="%%_HTML_KEYWORDS_%%">
<title>%%_HTML_TITLE_%%</title>
<style>
%%_CSS_STYLE_%%
body { background-color: #%%_CSS_BGCOLOR_%%; }
</style>
</head>
<body>
<div class="olvanta-page">
%%_OLVANTA_CODE_START_%%
<div class="olvanta-map" data-project="%%_project_id_%%" data-movie="%%_SWF_PATH_%%" data-base="%%_SWF_BASE_%%" data-flashvars="%%_SWF_FLASHVARS_%%" data-width="%%_SWF_WIDTH_%%" data-height="%%_SWF_HEIGHT_%%">
%%_OLVANTA_%%
</div>
%%_OLVANTA_CODE_END_%%
</div>
</body>
</html>
""" % kind


NOTE_STYLE = "margin:0;padding:12px;font:13px Arial,Helvetica,sans-serif;color:#555555;border:1px dashed #999999"

EMBED_NOJS = ("<!-- Olvanta map starts -->\n"
              '<div class="olvanta-map" style="display:inline-block;vertical-align:top">\n'
              + FLASH_OBJECT.replace('<p class="olvanta-noplayer">', '<p style="%s">' % NOTE_STYLE)
              + "</div>\n<!-- Olvanta map ends -->\n")

# The same box, made by a script of the page, which then loads the player.
EMBED_JS = """\
<!-- Olvanta map starts -->
<div class="olvanta-map" style="display:inline-block;vertical-align:top" data-movie="%_SWF_PATH_%" data-base="%_SWF_BASE_%" data-flashvars="%_SWF_FLASHVARS_%" data-width="%_SWF_WIDTH_%" data-height="%_SWF_HEIGHT_%"></div>
<script>
(function (box) {
  if (!box) return;
  var movie = document.createElement("div");
  movie.className = "olvanta-movie";
  ["movie", "base", "flashvars", "width", "height"].forEach(function (k) {
    movie.setAttribute("data-" + k, box.getAttribute("data-" + k));
  });
  box.appendChild(movie);
  if (window.OlvantaPlayer) { window.OlvantaPlayer.start(movie); return; }
  var player = document.createElement("script");
  player.src = box.getAttribute("data-base") + "olvanta-player.js";
  document.body.appendChild(player);
})(document.currentScript && document.currentScript.previousElementSibling);
</script>
<noscript><p style="@NOTE_STYLE@">@NO_SCRIPT@</p></noscript>
<!-- Olvanta map ends -->
""".replace("@NO_SCRIPT@", NO_SCRIPT).replace("@NOTE_STYLE@", NOTE_STYLE)

# The module movie "standard": the look of the map's parts, read by the player.
MODULE_CSS = """\
/* Module "standard" of the Olvanta map player: the look of the map's parts. */
.olv-stage { position: relative; overflow: hidden; width: 100%; height: 100%;
  font-family: Arial, Helvetica, sans-serif; font-size: 12px; line-height: 1.3; color: #000000;
  -webkit-user-select: none; user-select: none; touch-action: none; }
.olv-stage svg { position: absolute; left: 0; top: 0; display: block; }
.olv-land { cursor: default; transition: fill 0.12s; }
.olv-land.olv-link { cursor: pointer; }
.olv-land-fade { transition: opacity 0.3s; }
.olv-stage.olv-fading .olv-land-fade:not(.olv-hot) { opacity: 0.45; }
.olv-stage.olv-fading-regions .olv-custom-fade:not(.olv-hot) { opacity: 0.45; }
.olv-custom-fade { transition: opacity 0.3s; }
.olv-title { position: absolute; margin: 8px 10px; pointer-events: none; white-space: nowrap; }
.olv-title.olv-m { top: 50%; transform: translateY(-50%); }
.olv-title.olv-b { bottom: 0; }
.olv-title.olv-c { left: 50%; transform: translateX(-50%); }
.olv-title.olv-m.olv-c { transform: translate(-50%, -50%); }
.olv-title.olv-r { right: 0; }
.olv-tooltip { position: absolute; z-index: 20; pointer-events: none; padding: 3px 5px; max-width: 320px;
  box-shadow: 1px 2px 4px rgba(0, 0, 0, 0.25); white-space: normal; }
.olv-infobox { position: absolute; z-index: 25; padding: 6px 8px; max-width: 360px;
  box-shadow: 1px 2px 6px rgba(0, 0, 0, 0.3); }
.olv-infobox .olv-close { position: absolute; right: 3px; top: 0; cursor: pointer; font-weight: bold; }
.olv-infobox img { display: block; margin-top: 4px; max-width: 100%; }
.olv-zoom { position: absolute; top: 40px; z-index: 15; display: flex; flex-direction: column; gap: 2px; padding: 3px;
  border: 1px solid; border-radius: 4px; }
.olv-zoom button { width: 22px; height: 22px; padding: 0; border: 0; border-radius: 3px; background: transparent;
  font: bold 15px/22px Arial, Helvetica, sans-serif; cursor: pointer; }
.olv-zoom button:hover { background: rgba(0, 0, 0, 0.08); }
.olv-legend { position: absolute; z-index: 12; padding: 6px 8px; }
.olv-legend table { border-collapse: collapse; }
.olv-legend td { padding: 1px 6px 1px 0; vertical-align: middle; white-space: nowrap; }
.olv-legend .olv-key { display: inline-block; vertical-align: middle; }
.olv-notice { position: absolute; left: 0; right: 0; top: 40%; margin: 0 auto; max-width: 80%; padding: 12px 16px;
  background: #FFFFFF; color: #333333; border: 1px solid #999999; font: 14px/1.4 Arial, Helvetica, sans-serif;
  text-align: center; z-index: 30; }
.olv-label { position: absolute; pointer-events: none; white-space: nowrap; }
.olv-placemark-label { position: absolute; pointer-events: none; white-space: nowrap; font-size: 11px;
  text-shadow: 0 0 2px #FFFFFF, 0 0 2px #FFFFFF; }
.olv-handle { fill: #FFFFFF; stroke: #D03030; stroke-width: 2; cursor: move; }
.olv-editing { fill: rgba(208, 48, 48, 0.18); stroke: #D03030; stroke-width: 2; stroke-dasharray: 6 3; }
@keyframes olv-fadein { from { opacity: 0; } to { opacity: 1; } }
@keyframes olv-zoomin { from { transform: scale(0.2); opacity: 0; } to { transform: none; opacity: 1; } }
@keyframes olv-zoomout { from { transform: scale(2.5); opacity: 0; } to { transform: none; opacity: 1; } }
@keyframes olv-scaling { from { transform: scale(1, 0.05); } to { transform: none; } }
@keyframes olv-slide-left { from { transform: translateX(-100%); } to { transform: none; } }
@keyframes olv-slide-right { from { transform: translateX(100%); } to { transform: none; } }
@keyframes olv-slide-up { from { transform: translateY(-100%); } to { transform: none; } }
@keyframes olv-slide-down { from { transform: translateY(100%); } to { transform: none; } }
"""


def grid_file(path, rows):
    """Grid data text: FF FE, UTF-16LE, TAB between cells, CR LF after every row."""
    text = "".join("\t".join(r) + "\r\n" for r in rows)
    write_bytes(path, b"\xff\xfe" + text.encode("utf-16-le"))


def make_files(cities):
    files = DATA / "Files"
    for kind in ("Left", "Center", "Right", "Full"):
        write_text(files / ("Layout_%s.htm" % kind), layout_page(kind.lower()))
    write_text(files / "style.css", STYLE_CSS)
    write_text(files / "FlashObject.txt", FLASH_OBJECT)
    write_text(files / "embed_page_nojs.htm", EMBED_NOJS)
    write_text(files / "embed_page.htm", EMBED_JS)
    # Our movies are no Flash: each tells the player what to play (read by the
    # Flash control); the module movie is the look of the map.
    write_text(files / "loader.swf", '{"olvantaMovie":"loader","player":"olvanta-player.js"}\n')
    write_text(files / "iconloader.swf", '{"olvantaMovie":"icon"}\n')
    write_text(files / "tooltiploader.swf", '{"olvantaMovie":"tooltip"}\n')
    write_text(DATA / "Modules" / "standard.swf", MODULE_CSS)

    pos = {tz: (lat, lon) for _, _, tz, lat, lon in cities}

    def ll(tz):
        lat, lon = pos[tz]
        return "%.4f" % lat, "%.4f" % lon

    def city(tz):
        return tz.rsplit("/", 1)[1].replace("_", " ")

    data = files / "datafile"
    head = ["Placemark Name", "Latitude", "Longitude", "Icon", "Icon Size (%)", "Icon Angle", "Placemark Label",
            "MO - Tooltip Description", "MO - InfoBox Description", "MO - InfoBox Image", "MO - InfoBox Anchor",
            "MC - Url", "MC - Url Target", "MC - InfoBox Description", "MC - InfoBox Image", "MC - InfoBox Anchor",
            "Category ID"]
    rows = [head]
    for tz in ("Europe/London", "Europe/Paris", "Africa/Cairo", "Asia/Tokyo", "Asia/Kolkata",
               "America/New_York", "America/Sao_Paulo", "Australia/Sydney"):
        rows.append([city(tz), *ll(tz), "icons/standard/dot_red.swf", "100", "0", city(tz),
                     "<b>%s</b><br>Time zone %s" % (city(tz), tz), "", "", "0", "", "_blank", "", "", "0", "0"])
    grid_file(data / "world_cities_point.txt", rows)

    routes = [("Europe/London", "America/New_York"), ("Europe/Paris", "Asia/Tokyo"),
              ("Asia/Dubai", "Australia/Sydney"), ("America/Los_Angeles", "Pacific/Honolulu")]
    head = ["Line Name", "Latitude (Start)", "Longitude (Start)", "Latitude (End)", "Longitude (End)", "Line Style",
            "Line Color", "Line Thickness", "Line Opacity", "Start Symbol", "End Symbol", "Url", "Url Target",
            "Tooltip", "Start Symbol Position", "End Symbol Position", "Category ID"]
    rows = [head]
    for a, b in routes:
        name = "%s - %s" % (city(a), city(b))
        rows.append([name, *ll(a), *ll(b), "1", "#CC3333", "2", "80", "1", "2", "", "_blank", name, "0", "0", "0"])
    grid_file(data / "air_routes_line.txt", rows)

    head = ["Curve Name", "Latitude (Start)", "Longitude (Start)", "Latitude (End)", "Longitude (End)",
            "Latitude (Curvature)", "Longitude (Curvature)", "Line Color", "Line Thickness", "Line Opacity",
            "Start Symbol", "End Symbol", "Url", "Url Target", "Tooltip", "Start Symbol Position",
            "End Symbol Position", "Category ID"]
    rows = [head]
    for a, b in routes:
        (la, oa), (lb, ob) = pos[a], pos[b]
        name = "%s - %s" % (city(a), city(b))
        ctl = ("%.4f" % min(89.0, max(la, lb) + 12), "%.4f" % ((oa + ob) / 2))
        rows.append([name, *ll(a), *ll(b), *ctl, "#3366CC", "2", "80", "1", "2", "", "_blank", name, "0", "0", "0"])
    grid_file(data / "air_routes_curve.txt", rows)

    head = ["Label Name", "Latitude", "Longitude", "Label Text", "With Background", "Background Color",
            "Background Opacity", "Label Width", "Position Center", "Category ID"]
    oceans = [("Pacific Ocean", "0.0000", "-150.0000"), ("Atlantic Ocean", "10.0000", "-35.0000"),
              ("Indian Ocean", "-20.0000", "80.0000"), ("Southern Ocean", "-60.0000", "20.0000"),
              ("Arctic Ocean", "78.0000", "-10.0000")]
    rows = [head] + [[n, la, lo, n.replace(" ", "<br>"), "1", "#FFFFFF", "60", "0", "1", "0"] for n, la, lo in oceans]
    grid_file(data / "oceans_label.txt", rows)

    make_floorplan(files / "samples" / "floorplan_sample.png")


def make_floorplan(path):
    """A sample picture for a custom map: the ground floor of a small office."""
    w, h, s = 800, 600, 2
    ys, xs = (np.mgrid[0:h * s, 0:w * s] + 0.5) / s
    img = np.zeros((h * s, w * s, 4), np.float32)
    img[...] = premul("FAFAF7")
    rooms = [  # x0, y0, x1, y1, colour
        (60, 60, 300, 260, "DCE9F5"), (300, 60, 520, 260, "E3F1DF"), (520, 60, 740, 260, "F7E8D5"),
        (60, 340, 260, 540, "F3DEDE"), (260, 340, 480, 540, "E8E1F2"), (480, 340, 740, 540, "DCE9F5"),
        (60, 260, 740, 340, "F2F2EE"),
    ]
    for x0, y0, x1, y1, c in rooms:
        img[(xs >= x0) & (xs < x1) & (ys >= y0) & (ys < y1)] = premul(c)
    walls = np.zeros(xs.shape, bool)
    for x0, y0, x1, y1, _ in rooms:
        for bx0, by0, bx1, by1 in ((x0, y0, x1, y0), (x0, y1, x1, y1), (x0, y0, x0, y1), (x1, y0, x1, y1)):
            walls |= (xs >= bx0 - 3) & (xs <= bx1 + 3) & (ys >= by0 - 3) & (ys <= by1 + 3)
    doors = np.zeros(xs.shape, bool)
    for x, y in ((180, 260), (410, 260), (630, 260), (160, 340), (370, 340), (610, 340)):
        doors |= (np.abs(xs - x) < 22) & (np.abs(ys - y) < 5)
    doors |= (np.abs(xs - 740) < 5) & (np.abs(ys - 300) < 26)  # entrance
    img[walls & ~doors] = premul("4A4A4A")
    # Desks and tables.
    for x0, y0, x1, y1 in ((90, 90, 170, 130), (190, 90, 270, 130), (90, 180, 170, 220), (190, 180, 270, 220),
                           (350, 110, 470, 210), (560, 100, 700, 140), (100, 400, 220, 480),
                           (300, 380, 440, 500), (520, 390, 700, 430), (520, 460, 700, 500)):
        box = (xs >= x0) & (xs < x1) & (ys >= y0) & (ys < y1)
        img[box] = premul("C9B79C")
    write_png(path, to_rgba8(downsample(img, s)))


# --------------------------------------------------------------------------

PLAYER_SCRIPT = re.compile(r"olvanta-[a-z]+(-[a-z]+)*\.js")
OWNED = ["Maps", "Modules", "Files", "icons", "installed.xml", "mapfilter.xml", "recentmap.xml",
         "mapcity.xml", "htmlsettings.xml", "iconlist.xml"]


def main():
    for name in OWNED:
        p = DATA / name
        if p == DATA / "Files":
            # The map player's scripts are written by hand and stay.
            for q in p.iterdir():
                if not PLAYER_SCRIPT.fullmatch(q.name):
                    shutil.rmtree(q) if q.is_dir() else q.unlink()
        elif p.is_dir():
            shutil.rmtree(p)
        elif p.exists():
            p.unlink()
    cities = tz_cities()
    names = dcw_names()
    make_world(names, dcw_continents(), cities)
    make_usa(names, cities)
    make_custom()
    make_catalogs(cities)
    make_icons()
    make_files(cities)
    print("wrote", DATA)


if __name__ == "__main__":
    main()
