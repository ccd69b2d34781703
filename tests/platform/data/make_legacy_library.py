#!/usr/bin/env python3
# Writes the iPhoto and Aperture fixtures into the home folder given: binary preferences,
# XML album data, and the images they name.
import os, plistlib, sys

home = sys.argv[1]
library = os.path.join(home, "Pictures", "Library")
prefs = os.path.join(home, "Library", "Preferences")
os.makedirs(library, exist_ok=True)
os.makedirs(prefs, exist_ok=True)
jpeg = bytes.fromhex("ffd8ffe000104a46494600010100000100010000ffd9")
for name in ("a.jpg", "b.jpg", "c.jpg", "a_thumb.jpg"):
    with open(os.path.join(library, name), "wb") as f:
        f.write(jpeg)

def image(name, media="Image"):
    return {"MediaType": media, "ImagePath": os.path.join(library, name),
            "ThumbPath": os.path.join(library, "a_thumb.jpg")}

images = {"1": image("a.jpg"), "2": image("b.jpg"), "3": image("movie.mov", "Movie"),
          "4": image("c.jpg"), "5": image("gone.jpg")}
iphoto = {
    "Master Image List": images,
    "List of Rolls": [
        {"RollName": "gamma", "RollID": 42, "KeyList": ["1", "3"]},
        {"RollName": "beta", "RollID": -7, "KeyList": ["2"]},
        {"RollName": "Alpha", "RollID": 3, "KeyList": ["4", "5"]},
        {"RollName": "Movies", "RollID": 9, "KeyList": ["3"]},
    ],
    "List of Albums": [
        {"AlbumName": "Trip", "AlbumId": 11, "Album Type": "Regular", "KeyList": ["1", "2"]},
        {"AlbumName": "Smart", "AlbumId": 12, "Album Type": "Smart", "KeyList": ["1"]},
    ],
}
with open(os.path.join(library, "AlbumData.xml"), "wb") as f:
    plistlib.dump(iphoto, f, fmt=plistlib.FMT_XML)
with open(os.path.join(prefs, "com.apple.iPhoto.plist"), "wb") as f:
    plistlib.dump({"RootDirectory": "~/Pictures/Library"}, f, fmt=plistlib.FMT_BINARY)

aperture = {
    "Master Image List": images,
    "List of Albums": [
        {"AlbumName": "Portfolio", "AlbumId": 21, "Album Type": 4, "KeyList": ["4", "1"]},
        {"AlbumName": "Folder", "AlbumId": 22, "Album Type": 5, "KeyList": ["1"]},
        {"AlbumName": "Empty", "AlbumId": 23, "Album Type": 4, "KeyList": ["3"]},
    ],
}
with open(os.path.join(library, "ApertureData.xml"), "wb") as f:
    plistlib.dump(aperture, f, fmt=plistlib.FMT_XML)
with open(os.path.join(prefs, "com.apple.Aperture.plist"), "wb") as f:
    plistlib.dump({"XMLDataFilePath": "~/Pictures/Library/ApertureData.xml"}, f, fmt=plistlib.FMT_BINARY)
