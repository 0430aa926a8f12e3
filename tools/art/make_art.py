#!/usr/bin/env python3
"""Writes every picture and model of Lumera into assets/art/ and the asset index assets/index.json.

    python3 tools/art/make_art.py [ASSETS_DIR]

The drawings are code so that one style holds everywhere; change the code and run it again.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import buildings as B  # noqa: E402
import units as U  # noqa: E402
import icons as I  # noqa: E402
import sounds as S  # noqa: E402

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
ART = os.path.join(ROOT, "art")

BUILDING_TYPES = ["1TownHall", "2Wall", "3TowerMU", "4GoldMine", "5ElixirMine", "6UnitsCamp", "7MechShop",
                  "8ScieneLab", "9AirShop", "10TowerSU", "11TowerAOE", "12TowerAir", "13TowerStun"]
UNIT_TYPES = ["ASoldier", "BSwordman", "CTank", "DMech", "EPlane", "FFemaleSoldier"]


def write(rel, svg):
    path = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(svg.text() if hasattr(svg, "text") else svg)
    return "art/" + rel


KEY_NAMES = {"t": "time", "pos": "position", "rot": "rotation"}


def spell_out(model):
    """Keyframes are written short in the drawing code and spelled out in the files."""
    for clip in model.get("clips", {}).values():
        for layer, keys in clip.get("tracks", {}).items():
            clip["tracks"][layer] = [{KEY_NAMES.get(k, k): v for k, v in key.items()} for key in keys]
    return model


def write_json(rel, obj):
    obj = spell_out(obj)
    path = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")
    return "art/" + rel


def still_model(image, size, anchor, world_width, extra_layers=()):
    layers = [{"name": "body", "image": image, "offset": [0, 0], "pivot": list(anchor), "z": 0}]
    layers += list(extra_layers)
    return {
        "size": list(size),
        "anchor": list(anchor),
        "worldWidth": world_width,
        "layers": layers,
        "clips": {},
    }


def make_buildings(index):
    images, models = {}, {}
    for t in BUILDING_TYPES:
        stages = 4 if t == "1TownHall" else 3
        slug = t.lower()
        imgs, mods = [], []
        for st in range(stages):
            if t == "2Wall":
                pic = write("buildings/%s/stage%d.svg" % (slug, st + 1), B.wall_preview(st))
                imgs.append(pic)
                continue
            if t in B.TOWERS:
                fn = B.TOWERS[t]
                pic = write("buildings/%s/stage%d.svg" % (slug, st + 1), fn(st, "both"))
                base = write("buildings/%s/stage%d_base.svg" % (slug, st + 1), fn(st, "base"))
                tur = write("buildings/%s/stage%d_turret.svg" % (slug, st + 1), fn(st, "turret"))
                m = {
                    "size": [B.W, B.W],
                    "anchor": B.px(B.OX, B.OY),
                    "worldWidth": 2.7,
                    "layers": [
                        {"name": "base", "image": base, "offset": [0, 0], "pivot": B.px(B.OX, B.OY), "z": 0},
                        {"name": "turret", "image": tur, "offset": [0, 0], "pivot": B.turret_pivot(t, st),
                         "z": 1, "aims": True},
                    ],
                    "clips": {
                        "Idle": {"length": 4.0, "loop": True, "tracks": {
                            "turret": [{"t": 0, "rot": 0}, {"t": 1.2, "rot": -8}, {"t": 2.8, "rot": 8},
                                       {"t": 4.0, "rot": 0}]}},
                        "Attack": {"length": 0.3, "loop": False, "tracks": {
                            "turret": [{"t": 0, "pos": [0, 0]}, {"t": 0.06, "pos": [-5, 0]},
                                       {"t": 0.3, "pos": [0, 0]}]}},
                    },
                }
                mods.append(write_json("buildings/%s/stage%d.model.json" % (slug, st + 1), m))
            else:
                pic = write("buildings/%s/stage%d.svg" % (slug, st + 1), B.PLAIN[t](st))
                mods.append(write_json("buildings/%s/stage%d.model.json" % (slug, st + 1),
                                       still_model(pic, (B.W, B.W), B.px(B.OX, B.OY), 2.7)))
            imgs.append(pic)
        images[t] = imgs
        if mods:
            models[t] = mods
    # The wall: three stages of pieces and a model per stage that lays out the 20 segments.
    pieces = {}
    wall_models = []
    for st in range(3):
        ph = write("buildings/2wall/stage%d_h.svg" % (st + 1), B.wall_h(st))
        pv = write("buildings/2wall/stage%d_v.svg" % (st + 1), B.wall_v(st))
        pc = write("buildings/2wall/stage%d_corner.svg" % (st + 1), B.wall_corner(st))
        pieces["stage%d" % (st + 1)] = {"h": ph, "v": pv, "corner": pc}
        anchors = {"h": [int(3.25 * B.C + 16) / 2, 110 - 30], "v": [40, 40 + 3.25 * B.C / 2],
                   "corner": [48 - 6, 130 - 26]}
        sizes = {"h": [int(3.25 * B.C + 16), 110], "v": [80, int(3.25 * B.C + 70)], "corner": [96, 130]}
        # A 16c x 17c canvas with the city's centre at (8c, 9c), so the north wall's height fits.
        span_w, span_h, cx, cy = 16 * B.C, 17 * B.C, 8 * B.C, 9 * B.C
        segs = []
        for i, (kind, x, y) in enumerate(B.wall_layout()):
            ax, ay = anchors[kind]
            px, py = cx + x * B.C, cy - y * B.C
            segs.append({"name": "segment%02d" % i, "kind": kind, "cell": [x, y],
                         "image": {"h": ph, "v": pv, "corner": pc}[kind],
                         "offset": [round(px - ax, 2), round(py - ay, 2)], "pivot": [px, py],
                         "size": sizes[kind], "z": int(round(-y * 10)) + (200 if kind == "corner" else 0)})
        wall_models.append(write_json("buildings/2wall/stage%d.model.json" % (st + 1), {
            "size": [span_w, span_h], "anchor": [cx, cy], "worldWidth": 16.0,
            "segments": 20, "layers": segs, "clips": {}}))
    models["2Wall"] = wall_models
    index["buildingImages"] = images
    index["buildingModels"] = models
    index["wallPieces"] = pieces
    index["cityGround"] = {"CityGround": write("city/ground.svg", B.city_ground())}
    index["markers"] = {
        "PreSpawn": write("city/marker_white.svg", B.marker("#ffffff")),
        "PreSpawnGreen": write("city/marker_green.svg", B.marker("#00ff00")),
        "PreSpawnRed": write("city/marker_red.svg", B.marker("#ff0000")),
        "CityPreSpawn": write("city/city_marker_white.svg", B.city_marker("#ffffff")),
        "CityPreSpawnGreen": write("city/city_marker_green.svg", B.city_marker("#00ff00")),
        "CityPreSpawnRed": write("city/city_marker_red.svg", B.city_marker("#ff0000")),
    }


def main():
    index = {"about": "Keys the game uses, mapped to files under assets/. See docs/assets.md."}
    make_buildings(index)
    U.make(index, write, write_json, UNIT_TYPES)
    I.make(index, write, write_json, BUILDING_TYPES, UNIT_TYPES)
    index["sounds"] = {k: "sound/%s.wav" % k for k in S.EFFECTS}
    index["music"] = {k: "sound/%s.wav" % k for k in S.MUSIC}
    with open(os.path.join(ROOT, "index.json"), "w") as f:
        json.dump(index, f, indent=1)
        f.write("\n")
    print("wrote", os.path.join(ROOT, "index.json"))


if __name__ == "__main__":
    main()
