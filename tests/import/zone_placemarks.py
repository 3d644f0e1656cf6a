#!/usr/bin/python3
"""Writes the time zones of a zone1970.tab file as a placemark data file.

Every zone becomes one row of the placemark import: its name, its position
(ISO 6709 turned into decimal degrees), the default icon and a tooltip with
its countries. The file is UTF-16LE with the byte-order mark, TAB between
cells and CR LF after every row, as a spreadsheet saves "Unicode text";
with --lf every row ends with LF alone, as spreadsheets on Linux save it.

usage: zone_placemarks.py ZONE1970_TAB OUTPUT [--lf]
"""
import re
import sys

TITLES = ["Placemark Name", "Latitude", "Longitude", "Icon", "Icon Size (%)", "Icon Angle",
          "Placemark Label", "MO - Tooltip Description", "MO - InfoBox Description",
          "MO - InfoBox Image", "MO - InfoBox Anchor", "MC - Url", "MC - Url Target",
          "MC - InfoBox Description", "MC - InfoBox Image", "MC - InfoBox Anchor", "Category ID"]

# +DDMM+DDDMM or +DDMMSS+DDDMMSS
ISO6709 = re.compile(r"^([+-])(\d{2})(\d{2})(\d{2})?([+-])(\d{3})(\d{2})(\d{2})?$")


def degrees(sign, d, m, s):
    value = int(d) + int(m) / 60 + (int(s) if s else 0) / 3600
    return -value if sign == "-" else value


def position(text):
    m = ISO6709.match(text)
    if not m:
        raise ValueError("not an ISO 6709 position: " + text)
    return degrees(*m.group(1, 2, 3, 4)), degrees(*m.group(5, 6, 7, 8))


def rows(lines):
    for line in lines:
        if not line.strip() or line.startswith("#"):
            continue
        countries, coordinates, zone = line.rstrip("\n").split("\t")[:3]
        lat, lon = position(coordinates)
        city = zone.rsplit("/", 1)[-1].replace("_", " ")
        yield [zone, "%.6f" % lat, "%.6f" % lon, "icons/standard/dot_red.swf", "100", "0", city,
               "<b>%s</b><br>%s" % (zone, countries.replace(",", ", ")), "", "", "0", "", "_blank",
               "", "", "0", "0"]


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    end = "\n" if "--lf" in argv[3:] else "\r\n"
    with open(argv[1], encoding="utf-8") as f:
        table = [TITLES] + list(rows(f))
    text = "".join("\t".join(row) + end for row in table)
    with open(argv[2], "wb") as out:
        out.write(b"\xff\xfe" + text.encode("utf-16-le"))


if __name__ == "__main__":
    main(sys.argv)
