#!/usr/bin/env python3
"""Writes the embedded product catalogue from scripts/products.tsv: one XML file per product in
resources/products/ and the resource list resources/products.qrc. Run it after changing the table:

    python3 scripts/generate-products.py

With --check it writes nothing and fails when the files on disk differ from what the table gives.
"""
import os
import sys
from xml.sax.saxutils import quoteattr, escape

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "scripts", "products.tsv")
OUT = os.path.join(ROOT, "resources", "products")
QRC = os.path.join(ROOT, "resources", "products.qrc")

SEPARATE_COVER = {"book", "softcoverbook", "materialcoverbook", "realphoto", "realphotoplus",
                  "flatbook", "flatbookplus", "signature_flat", "cube_flat"}
CALENDARS = {"calendar", "realphotocalendar", "monthlyplannercalendar", "deskcalendar",
             "familyplannercalendar", "stylecalendar"}
BOOK_FAMILIES = {"hardbook", "softbook", "materialbook"}


def price(eur, chf):
    return "%s@EUR;%s@CHF" % (eur, chf)


# Attribute values shared by several families: (kind, {entries}).
def paper(kind, with_surcharge=True):
    values = [(kind, {"id": "%s-matte" % kind.lower(), "carttag": "matte", "cartkey": kind,
                      "paperwidth": "0.12", "default": "1"}),
              (kind, {"id": "%s-gloss" % kind.lower(), "carttag": "gloss", "cartkey": kind,
                      "paperwidth": "0.15"})]
    if with_surcharge:
        values[1][1]["priceaddperpage"] = price("0.10", "0.12")
    return values


def orientation(default_landscape=False):
    return [("orientation", {"id": "portrait", "carttag": "portrait", "cartkey": "orientation",
                             **({} if default_landscape else {"default": "1"})}),
            ("orientation", {"id": "landscape", "carttag": "landscape", "cartkey": "orientation",
                             **({"default": "1"} if default_landscape else {})})]


def checkbox(kind, surcharge):
    return [(kind, {"id": "%s-true" % kind, "ischeckboxattribute": "1", "checked": "0",
                    "carttag": "yes", "cartkey": kind, "priceaddperproduct": surcharge})]


# A choice of two that the order wizard can still offer later: the "none" value is the default.
def yes_no(kind, no_id, yes_id, surcharge):
    return [(kind, {"id": no_id, "default": "1"}),
            (kind, {"id": yes_id, "carttag": "yes", "cartkey": kind, "priceaddperproduct": surcharge})]


def gift_box(surcharge):
    return yes_no("giftBox", "no-giftbox", "giftbox", surcharge)


def shared_project():
    return yes_no("sharedProject", "sharedProject-false", "sharedProject-true", price("0.00", "0.00"))


def barcode(no_id="no-barcode"):
    return [("barcode", {"id": "with-barcode", "carttag": "barcode", "cartkey": "barcode", "default": "1"}),
            ("barcode", {"id": no_id, "carttag": "nobarcode", "cartkey": "barcode",
                         "priceaddperproduct": price("2.00", "2.40")})]


def order_quantity(maximum="99"):
    return [("orderQuantity", {"id": "quantity", "min": "1", "step": "1", "max": maximum, "default": "1"})]


def image_enhancement():
    return [("serverImageEnhancement", {"id": "serverImageEnhancement-false", "default": "1", "hidden": "1"}),
            ("serverImageEnhancement", {"id": "serverImageEnhancement-true", "hidden": "1"})]


def cover_material():
    return [("coverMaterial", {"id": "linen-grey", "texture": "linen-grey", "embossingColors": "gold;silver",
                               "carttag": "linengrey", "cartkey": "covermaterial", "default": "1"}),
            ("coverMaterial", {"id": "leather-black", "texture": "leather-black",
                               "embossingColors": "gold;silver;blind", "carttag": "leatherblack",
                               "cartkey": "covermaterial", "priceaddperproduct": price("10.00", "12.00")}),
            ("embossingFont", {"id": "serif", "fontFamily": "Times", "pointSize": "24",
                               "pointSizeDisplay": "24", "maxChars": "40", "marginTop": "10",
                               "marginBottom": "10", "default": "1"}),
            ("embossingFont", {"id": "sans", "fontFamily": "Arial", "pointSize": "20", "pointSizeDisplay": "20",
                               "maxChars": "40", "marginTop": "10", "marginBottom": "10"}),
            ("embossingColor", {"id": "gold", "color": "#C9A23F", "default": "1"}),
            ("embossingColor", {"id": "silver", "color": "#C0C0C0"}),
            ("embossingColor", {"id": "blind", "color": "#00000000"}),
            ("embossingBox", {"id": "box-none", "maxBoxCount": "0", "default": "1"}),
            ("embossingBox", {"id": "box-text", "maxBoxCount": "2", "priceaddperbox": price("5.00", "6.00")})]


def family_attributes(family, product_type):
    common = order_quantity() + image_enhancement()
    if family == "hardbook":
        no_barcode = "no-cube-barcode" if product_type == "cube_flat" else "no-barcode"
        return (paper("contentPaper") + paper("coverPaper", False)
                + [("coating", {"id": "coating-none", "default": "1"}),
                   ("coating", {"id": "coating-gloss", "texture": "coating-gloss",
                                "priceaddperproduct": price("4.00", "4.80")}),
                   ("endleaf", {"id": "endleaf-white", "default": "1"}),
                   ("endleaf", {"id": "endleaf-black"})]
                + orientation() + gift_box(price("6.00", "7.20")) + barcode(no_barcode)
                + checkbox("eBook", price("3.00", "3.60")) + shared_project()
                + common)
    if family == "softbook":
        return (paper("contentPaper") + paper("coverPaper", False)
                + [("binding", {"id": "glue", "default": "1"}), ("binding", {"id": "thread"})]
                + orientation() + barcode() + common)
    if family == "materialbook":
        return (paper("contentPaper") + cover_material() + orientation()
                + gift_box(price("6.00", "7.20")) + common)
    if family == "wiredbook":
        return paper("contentPaper") + orientation() + barcode() + common
    if family == "booklet":
        return (paper("contentPaper", False) + [("binding", {"id": "staple", "default": "1"}),
                                                 ("binding", {"id": "thread"})]
                + orientation() + barcode() + common)
    if family in ("calendar", "calendar-wide"):
        # Wide wall calendars also offer the side lists and come in landscape only.
        wide = family == "calendar-wide"
        lists = ([("calendarStyle", {"id": "style-right-list", "className": "CalendarStyleRightList"}),
                  ("calendarStyle", {"id": "style-left-list", "className": "CalendarStyleLeftList"})]
                 if wide else [])
        turns = ([("orientation", {"id": "landscape", "carttag": "landscape", "cartkey": "orientation",
                                   "default": "1"})] if wide else orientation(True))
        return ([("calendarStyle", {"id": "style-none", "className": "CalendarStyleNone"}),
                 ("calendarStyle", {"id": "style-bottom-short", "className": "CalendarStyleBottomShort",
                                    "default": "1"}),
                 ("calendarStyle", {"id": "style-bottom-big", "className": "CalendarStyleBottomBig"})]
                + lists + [("calendarModel", {"id": "model-year", "default": "1"})]
                + paper("contentPaper", False) + turns + barcode() + common)
    if family == "advent":
        return ([("adventCalendarStyle", {"id": "advent-chocolate", "texture": "chocolate", "default": "1"}),
                 ("adventCalendarStyle", {"id": "advent-tea", "texture": "tea"})]
                + orientation(True) + common)
    if family == "canvas":
        return ([("framethickness", {"id": "frame-2cm", "framewidth": "20", "default": "1"}),
                 ("framethickness", {"id": "frame-4cm", "framewidth": "40",
                                     "priceaddperproduct": price("8.00", "9.60")}),
                 ("backside", {"id": "normal", "default": "1"}),
                 ("backside", {"id": "none"})]
                + orientation(True) + common)
    if family == "poster":
        return ([("posterShape", {"id": "rectangle", "default": "1"}), ("posterShape", {"id": "rounded"})]
                + orientation() + barcode() + common)
    if family == "acryl":
        return ([("acrylSuspension", {"id": "hooks", "default": "1"}), ("acrylSuspension", {"id": "none"})]
                + orientation(True) + common)
    if family == "wallpicture":
        return orientation(True) + common
    if family == "gallery":
        return ([("framethickness", {"id": "frame-slim", "framewidth": "15", "default": "1"}),
                 ("size", {"id": "size-40x30", "size": "400;300", "default": "1"})]
                + orientation(True) + common)
    if family == "flyer":
        return paper("contentPaper", False) + orientation() + order_quantity("500")
    if family in ("card", "foldedcard"):
        return ([("envelopes", {"id": "envelope-white", "default": "1"}),
                 ("envelopes", {"id": "envelope-kraft", "priceaddperproduct": price("0.50", "0.60")})]
                + barcode("no-card-barcode") + orientation(True) + order_quantity("200"))
    if family == "photoprint":
        return ([("photoPrintStyle", {"id": "photoPrintStyleWithoutFrame", "default": "1"}),
                 ("photoPrintStyle", {"id": "photoPrintStylePolaroid"}),
                 ("photoPrintStyle", {"id": "photoPrintStyleWhiteFrame"}),
                 ("brassCount", {"id": "brass-none", "default": "1"})]
                + paper("contentPaper", False) + order_quantity("50"))
    if family == "photostrip":
        return ([("photoStripStyle", {"id": "photoStripStyleClassicWhite", "default": "1"}),
                 ("photoStripStyle", {"id": "photoStripStyleVintage"}),
                 ("photoStripStyle", {"id": "photoStripStyleCustom"})]
                + order_quantity("50"))
    if family == "gift":
        return gift_box(price("3.00", "3.60")) + common
    sys.exit("unknown family " + family)


BASE_PRICES = {"hardbook": ("29.95", "35.95"), "softbook": ("19.95", "23.95"), "materialbook": ("49.95", "59.95"),
               "wiredbook": ("24.95", "29.95"), "booklet": ("9.95", "11.95"), "calendar": ("24.95", "29.95"), "calendar-wide": ("24.95", "29.95"),
               "advent": ("29.95", "35.95"), "canvas": ("39.95", "47.95"), "poster": ("14.95", "17.95"),
               "acryl": ("59.95", "71.95"), "wallpicture": ("44.95", "53.95"), "gallery": ("69.95", "83.95"),
               "flyer": ("0.95", "1.15"), "card": ("1.95", "2.35"), "foldedcard": ("2.45", "2.95"),
               "photoprint": ("4.95", "5.95"), "photostrip": ("3.95", "4.75"), "gift": ("19.95", "23.95")}


def element(tag, text, indent):
    return "%s<%s>%s</%s>\n" % (" " * indent, tag, escape(text), tag)


def dimensions_xml(width, height, bleed, indent):
    pad = " " * indent
    out = pad + "<dimensions>\n"
    out += element("width", fmt(width + 2 * bleed), indent + 4)
    out += element("height", fmt(height + 2 * bleed), indent + 4)
    out += pad + "    <cropbox>\n"
    for tag, value in (("top", bleed), ("left", bleed), ("width", width), ("height", height)):
        out += element(tag, fmt(value), indent + 8)
    out += pad + "    </cropbox>\n" + pad + "</dimensions>\n"
    return out


def grid_xml(indent):
    pad = " " * indent
    out = pad + "<magneticGrid>\n"
    for tag, value in (("top", "10"), ("left", "10"), ("bottom", "10"), ("right", "10"), ("gap", "5"),
                       ("rows", "3"), ("cols", "2")):
        out += element(tag, value, indent + 4)
    return out + pad + "</magneticGrid>\n"


def fmt(number):
    return ("%.2f" % number).rstrip("0").rstrip(".")


def product_xml(row):
    (file_name, pid, ptype, group, marketing, sort, family, width, height, pages, theme, disabled,
     title_en, title_de, title_fr) = row
    width, height = float(width), float(height)
    default, minimum, maximum, step = pages.split("/")
    lower = ptype.lower()
    out = '<?xml version="1.0" encoding="UTF-8"?>\n'
    out += "<product id=%s type=%s productgroup=%s sort=%s marketingType=%s>\n" % (
        quoteattr(pid), quoteattr(ptype), quoteattr(group), quoteattr(sort), quoteattr(marketing))
    out += "    <title>\n"
    for lang, text in (("en", title_en), ("de", title_de), ("fr", title_fr)):
        out += element(lang, text, 8)
    out += "    </title>\n    <description>\n"
    descriptions = (("en", "%s, printed on demand." % title_en), ("de", "%s, auf Bestellung gedruckt." % title_de),
                    ("fr", "%s, imprimé à la demande." % title_fr))
    for lang, text in descriptions:
        out += element(lang, text, 8)
    out += "    </description>\n    <price>\n"
    eur, chf = BASE_PRICES[family]
    out += element("baseprice", price(eur, chf), 8)
    out += element("taxValue", price("7.0", "7.7"), 8)
    out += "    </price>\n"
    out += element("minImageResolution", "150", 4)
    out += element("useTemplate", "true", 4)
    out += element("themePackKey", theme, 4)
    out += element("useAutoFill", "true" if family in BOOK_FAMILIES or family in ("calendar", "calendar-wide") else "false", 4)
    out += element("keepSheetOrder", "true" if lower in CALENDARS or family == "advent" else "false", 4)
    out += element("externProductCode", "TV-" + pid.upper(), 4)
    out += element("productDisabled", "true" if disabled == "1" else "false", 4)
    out += "    <attributes>\n"
    for kind, entries in family_attributes(family, lower):
        attrs = " ".join("%s=%s" % (key, quoteattr(value)) for key, value in entries.items())
        out += "        <%s %s/>\n" % (kind, attrs)
    out += "    </attributes>\n    <sheets>\n"
    if lower in SEPARATE_COVER or lower in CALENDARS:
        out += '        <sheet type="cover">\n'
        if lower in CALENDARS:
            out += dimensions_xml(width, height, 3, 12)
        else:
            out += dimensions_xml(2 * width, height, 15, 12)
        out += grid_xml(12)
        if family in BOOK_FAMILIES:
            out += "            <cover>\n" + element("basespinewidth", "6", 16) + "            </cover>\n"
        out += "        </sheet>\n"
    out += '        <sheet type="page">\n'
    out += dimensions_xml(width, height, 3, 12)
    out += grid_xml(12)
    out += "            <page>\n"
    for tag, value in (("default", default), ("min", minimum), ("max", maximum), ("step", step)):
        out += element(tag, value, 16)
    if family in BOOK_FAMILIES:
        out += element("stepprice", price("1.00", "1.20"), 16)
    out += "            </page>\n        </sheet>\n    </sheets>\n</product>\n"
    return file_name, out


def generated(rows):
    """File path -> text of everything the table gives."""
    files = {}
    names = []
    for row in rows:
        name, text = product_xml(row)
        files[os.path.join(OUT, name + ".xml")] = text
        names.append(name + ".xml")
    qrc = '<!DOCTYPE RCC><RCC version="1.0">\n<qresource prefix="/">\n'
    for name in sorted(names):
        qrc += "    <file>products/%s</file>\n" % name
    files[QRC] = qrc + "</qresource>\n</RCC>\n"
    return files


def read_table():
    rows = []
    with open(TABLE, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 15:
                sys.exit("bad line: " + line)
            rows.append(fields)
    return rows


def main():
    files = generated(read_table())
    existing = {os.path.join(OUT, name) for name in os.listdir(OUT) if name.endswith(".xml")} \
        if os.path.isdir(OUT) else set()
    if "--check" in sys.argv[1:]:
        stale = sorted(existing - set(files))
        for path, text in sorted(files.items()):
            try:
                with open(path, encoding="utf-8") as current:
                    if current.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        for path in stale:
            print("not as the table gives it: " + os.path.relpath(path, ROOT))
        sys.exit(1 if stale else 0)
    os.makedirs(OUT, exist_ok=True)
    for path in existing - set(files):
        os.remove(path)
    for path, text in files.items():
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)


if __name__ == "__main__":
    main()
