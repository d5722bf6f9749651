# Writes the map scene, the level button and the level popup templates.
import json, math, os, sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
import mapart  # noqa: E402  the zones' backdrops and props, drawn for the heights checked below

# The assets folder of this checkout.
A = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets") + "/"
IMAGES = 13
IMG_H = 1280
CONTENT_H = IMAGES * IMG_H - 1750
LEVELS = 100

def ui(size, anchor=None, pivot=None, position=None, amin=None, amax=None):
    u = {"size": size}
    if anchor is not None: u["anchor"] = anchor
    if amin is not None: u["anchorMin"] = amin; u["anchorMax"] = amax
    if pivot is not None: u["pivot"] = pivot
    if position is not None: u["position"] = position
    return u

def text(value, size, color=(1, 1, 1, 1), align=None):
    t = {"value": value, "size": size, "color": list(color)}
    if align: t["alignment"] = align
    return t

def button(calls):
    # The map's own actions live on the "MapScene" object, outside the canvas the buttons sit in.
    def action(c):
        if isinstance(c, tuple):
            return {"call": c[0], "target": c[1]}
        if c.startswith("MapScene."):
            return {"call": c, "target": "/MapScene"}
        return {"call": c}
    return {"type": "AnimatedButton", "fields": {"onClick": [action(c) for c in calls]}}

PRESSED = {"Pressed": {"scale": [1, 0.88], "time": 0.14, "pingPong": True}}

# ---- the road, as drawn in ui/map_background (SVG y down, one picture 1280 tall) ----
# Three equal bends per picture with the same slope at both ends, so pictures join seamlessly
# (tools/art/ui.py draws the same road).
BEND = IMG_H / 3
PULL = 150
SEGS = [((360, IMG_H - k * BEND), (120, IMG_H - k * BEND - PULL), (600, IMG_H - (k + 1) * BEND + PULL),
         (360, IMG_H - (k + 1) * BEND)) for k in range(3)]

def bez(p0, p1, p2, p3, t):
    u = 1 - t
    return (u**3*p0[0] + 3*u*u*t*p1[0] + 3*u*t*t*p2[0] + t**3*p3[0],
            u**3*p0[1] + 3*u*u*t*p1[1] + 3*u*t*t*p2[1] + t**3*p3[1])

road = []
for i in range(IMAGES):
    for s in SEGS:
        for k in range(200):
            x, y = bez(*s, k / 200)
            if y < 0 or y > IMG_H: continue  # the road runs a little past each picture's edges
            cy = i * IMG_H + (IMG_H - y)
            road.append((x - 360, cy))
road.sort(key=lambda p: p[1])
# arc length
acc = [0.0]
for a, b in zip(road, road[1:]):
    acc.append(acc[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))

def at_length(L):
    lo, hi = 0, len(acc) - 1
    while lo < hi:
        m = (lo + hi) // 2
        if acc[m] < L: lo = m + 1
        else: hi = m
    return road[lo]

def length_at_y(y):
    for p, l in zip(road, acc):
        if p[1] >= y: return l
    return acc[-1]

first, last = length_at_y(230), length_at_y(CONTENT_H - 520)
step = (last - first) / (LEVELS - 1)
positions = [at_length(first + n * step) for n in range(LEVELS)]

# ---- level button ----
star_pos = [(-40, -58, 12), (0, -68, 0), (40, -58, -12)]
level_button = {
    "name": "LevelButton",
    "ui": ui([128, 128], anchor=[0.5, 0]),
    "image": {"sprite": "ui/level_open"},
    "animator": PRESSED,
    "children": [
        {"name": "Number", "ui": ui([100, 64], anchor=[0.5, 0.58]), "text": text("1", 46, (1, 1, 1, 1))},
        {"name": "Stars", "ui": ui([128, 40], anchor=[0.5, 0.5]), "children": [
            {"name": "Star%d" % (i + 1), "ui": ui([46, 46], anchor=[0.5, 0.5], position=[x, y]), "rotation": r,
             "image": {"sprite": "ui/star_grey", "raycastTarget": False}}
            for i, (x, y, r) in enumerate(star_pos)]},
    ],
    "components": [
        {"type": "UILevel", "fields": {"background": "", "number": "Number", "star1": "Stars/Star1",
                                       "star2": "Stars/Star2", "star3": "Stars/Star3", "button": "",
                                       "openedBackgroundSprite": "ui/level_passed",
                                       "currentBackgroundSprite": "ui/level_current",
                                       "lockedBackgroundSprite": "ui/level_locked",
                                       "starGoldSprite": "ui/star_gold", "starGreySprite": "ui/star_grey"}},
        button(["UILevel.LevelClick"]),
    ],
}

# ---- level popup ----
DARK = (0.36, 0.2, 0.12, 1)
def slot(i, picture, name):
    return {"name": "Slot%d" % i, "ui": ui([140, 140], anchor=[0.22 + 0.28 * (i - 1), 0.285]),
            "image": {"sprite": "ui/booster_slot"}, "animator": PRESSED,
            "children": [
                {"name": "Booster", "ui": ui([104, 104], anchor=[0.5, 0.52]), "image": {"sprite": picture, "raycastTarget": False}},
                {"name": "Badge", "ui": ui([56, 44], anchor=[0.86, 0.12]), "image": {"color": [0.83, 0.23, 0.39, 1], "raycastTarget": False},
                 "children": [{"name": "Number", "ui": ui([56, 44], anchor=[0.5, 0.5]), "text": text("0", 28)}]},
                {"name": "Tick", "ui": ui([60, 60], anchor=[0.86, 0.14]), "image": {"sprite": "ui/tick", "raycastTarget": False}, "active": False},
                {"name": "Add", "ui": ui([60, 60], anchor=[0.86, 0.14]), "image": {"sprite": "ui/add", "raycastTarget": False}},
                {"name": "Locked", "ui": ui([140, 140], anchor=[0.5, 0.5]), "active": False, "children": [
                    {"name": "Lock", "ui": ui([58, 58], anchor=[0.5, 0.74]), "image": {"sprite": "ui/lock", "raycastTarget": False}},
                    {"name": "LockedText", "ui": ui([136, 60], anchor=[0.5, 0.3]), "text": text("Require\nLevel 1", 22, (1, 0.95, 0.85, 1))}]},
                {"name": "Label", "ui": ui([170, 34], anchor=[0.5, -0.16]), "text": text(name, 22, DARK)},
            ],
            "components": [button(["UILevelPopup.BeginBoosterClick%d" % i])]}

popup = {
    "name": "LevelPopup",
    "ui": ui([640, 900]),
    "image": {"sprite": "ui/popup_panel"},
    "animator": {"Open": {"scale": [0, 1], "time": 0.3, "ease": "outBack"}, "Close": {"scale": [1, 0], "time": 0.25}},
    "children": [
        {"name": "Ribbon", "ui": ui([560, 120], anchor=[0.5, 0.955]), "image": {"sprite": "ui/ribbon"},
         "children": [{"name": "LevelText", "ui": ui([420, 70], anchor=[0.5, 0.56]), "text": text("Level 1", 50)}]},
        {"name": "Close", "ui": ui([84, 84], anchor=[0.93, 0.955]), "image": {"sprite": "ui/icon_close"}, "animator": PRESSED,
         "components": [button(["UILevelPopup.ButtonClickAudio", "Popup.Close"])]},
        {"name": "StarSlots", "ui": ui([360, 110], anchor=[0.5, 0.81]), "children": [
            {"name": "Grey%d" % (i + 1), "ui": ui([s, s], anchor=[0.5, 0.5], position=[x, y]), "rotation": r,
             "image": {"sprite": "ui/star_grey", "raycastTarget": False}}
            for i, (x, y, r, s) in enumerate([(-110, -8, 14, 92), (0, 10, 0, 110), (110, -8, -14, 92)])] + [
            {"name": "Star%d" % (i + 1), "ui": ui([s, s], anchor=[0.5, 0.5], position=[x, y]), "rotation": r,
             "image": {"sprite": "ui/star_gold", "raycastTarget": False}}
            for i, (x, y, r, s) in enumerate([(-110, -8, 14, 92), (0, 10, 0, 110), (110, -8, -14, 92)])]},
        {"name": "Cake", "ui": ui([210, 210], anchor=[0.5, 0.625]), "image": {"sprite": "Cakes/cake_1_4", "raycastTarget": False}},
        {"name": "TargetPanel", "ui": ui([520, 96], anchor=[0.5, 0.455]), "image": {"sprite": "ui/target_panel", "raycastTarget": False},
         "children": [{"name": "TargetText", "ui": ui([480, 90], anchor=[0.5, 0.5]), "text": text("", 30, DARK)}]},
        {"name": "BoostersTitle", "ui": ui([500, 40], anchor=[0.5, 0.382]), "text": text("Choose boosters", 28, DARK)},
        slot(1, "ui/booster_five_moves", "+5 moves"),
        slot(2, "ui/booster_rainbow", "Rainbow"),
        slot(3, "ui/booster_bomb", "Bomb"),
        {"name": "Play", "ui": ui([320, 116], anchor=[0.5, 0.085]), "image": {"sprite": "ui/button_green"}, "animator": PRESSED,
         "children": [{"name": "Label", "ui": ui([300, 80], anchor=[0.5, 0.54]), "text": text("Play", 56)}],
         "components": [button(["UILevelPopup.PlayButtonClick"])]},
        {"name": "ErrorText", "ui": ui([520, 80], anchor=[0.5, 0.09]), "text": text("", 30, (0.8, 0.15, 0.2, 1)), "active": False},
        {"name": "Openers", "children": [
            {"name": "BeginBooster%d" % i, "components": [{"type": "PopupOpener", "fields": {"popupPrefab": "Popups/BeginBooster%dPopup" % i}}]}
            for i in (1, 2, 3)]},
    ],
    "components": [
        "Popup",
        {"type": "SceneTransition", "fields": {"scene": "Play", "duration": 1.0}},
        {"type": "UILevelPopup", "fields": dict(
            levelText="Ribbon/LevelText", star1="StarSlots/Star1", star2="StarSlots/Star2", star3="StarSlots/Star3",
            cake="Cake", targetText="TargetPanel/TargetText", transition="", playButton="Play", errorText="ErrorText",
            **{k + str(i): "Slot%d/%s" % (i, v) for i in (1, 2, 3) for k, v in [
                ("tick", "Tick"), ("add", "Add"), ("number", "Badge/Number"), ("booster", "Booster"),
                ("locked", "Locked"), ("lockedText", "Locked/LockedText")]},
            **{"beginBooster%dPopup" % i: "Openers/BeginBooster%d" % i for i in (1, 2, 3)})},
    ],
}

# ---- map scene ----
splash = json.load(open(A + "Scenes/Splash.json"))
singletons = [c for c in splash["children"] if c["name"] in ("Main Camera", "Configure", "LevelLoader", "GameData", "AudioManager", "BackgroundMusic",
                                                            "TurnPhone")]

levels = [{"name": "Spacer", "ui": ui([10, 10], anchor=[0.5, 0])}]
for n, (x, y) in enumerate(positions, start=1):
    levels.append({"template": "Prefabs/MapScene/LevelButton", "name": "Level %d" % n, "position": [round(x, 1), round(y, 1)]})

backgrounds = [{"name": "Background %d" % i, "ui": ui([720, IMG_H], anchor=[0.5, 0], pivot=[0.5, 0], position=[0, i * IMG_H]),
                "image": {"sprite": "ui/map_background", "raycastTarget": False}} for i in range(IMAGES)]

# ---- zones: twenty levels each, a backdrop of their own and props beside the road ----
ZONE = 20
bounds = [0] + [round((positions[ZONE * k - 1][1] + positions[ZONE * k][1]) / 2) for k in range(1, LEVELS // ZONE)]
bounds.append(CONTENT_H + 400)
heights = [b - a for a, b in zip(bounds, bounds[1:])]
if heights != mapart.ZONE_HEIGHTS:
    sys.exit("tools/art/mapart.py ZONE_HEIGHTS must be %s for these level positions" % heights)
zones = [{"name": "Zone %d" % (k + 1), "ui": ui([720, h], anchor=[0.5, 0], pivot=[0.5, 0], position=[0, a]),
          "image": {"sprite": "map/zone%d" % (k + 1), "raycastTarget": False}}
         for k, (a, h) in enumerate(zip(bounds, heights))]

# Props stand between the road's buttons and the map's side buttons: x within 224 of the centre
# keeps them off the side buttons and their labels at every scroll; each keeps 20 units from every
# level button with its stars.
PROP_W, PROP_H = 84, 112
def clear_of_buttons(x, y):
    for bx, by in positions:
        if abs(x - bx) < 64 + PROP_W / 2 + 20 and by - 95 - PROP_H / 2 - 20 < y < by + 64 + PROP_H / 2 + 20:
            return False
    return abs(x) + PROP_W / 2 <= 224
ZONE_PROPS = [["lollipop", "flower", "lollipop_blue"], ["kiss", "bar"], ["cane", "pine"],
              ["gumdrop", "gumtree", "gumdrop_red"], ["cupcake", "lamp"]]
props = []
for k, (a, b) in enumerate(zip(bounds, bounds[1:])):
    kinds, side, n = ZONE_PROPS[k], 1, 0
    y = a + 140
    while y < min(b, CONTENT_H) - 100:
        for x in ((178, 160, 190) if side > 0 else (-178, -160, -190)):
            if clear_of_buttons(x, y):
                props.append({"name": "Prop %d" % (len(props) + 1), "ui": ui([PROP_W, PROP_H], anchor=[0.5, 0], position=[x, y]),
                              "image": {"sprite": "map/prop_" + kinds[n % len(kinds)], "raycastTarget": False}})
                n += 1
                side = -side
                y += 230
                break
        else:
            y += 40

# Where the road ends, above the last level: the cake castle.
last_x, last_y = positions[-1]
road_end = {"name": "RoadEnd", "ui": ui([240, 250], anchor=[0.5, 0], position=[round(last_x, 1), round(last_y + 235, 1)]),
            "image": {"sprite": "map/road_end", "raycastTarget": False}}

def side_button(name, picture, anchor, label, call, size=108):
    # Every map button clicks as it is pressed.
    return {"name": name, "ui": ui([size, size], anchor=anchor), "image": {"sprite": picture}, "animator": PRESSED,
            "children": [{"name": "LabelBack", "ui": ui([128, 36], anchor=[0.5, -0.12]),
                          "image": {"color": [0.16, 0.08, 0.24, 0.85], "raycastTarget": False}},
                         {"name": "Label", "ui": ui([124, 36], anchor=[0.5, -0.12]), "text": text(label, 24)}],
            "components": [button(["MapScene.ButtonClickAudio", call])]}

openers = [{"name": name, "components": [{"type": "PopupOpener", "fields": {"popupPrefab": path}}]} for name, path in [
    ("LevelPopup", "Prefabs/MapScene/LevelPopup"), ("ShopPopup", "Popups/ShopPopupMap"), ("LifePopup", "Prefabs/MapScene/LifePopup"),
    ("DailyRewardsPopup", "Popups/DailyRewardsPopup"), ("LuckySpinPopup", "Popups/LuckySpinPopup"),
    ("PackagePopup", "Popups/PackagePopup"),
    ("SettingsPopup", "Popups/SettingsPopupMap")]]

canvas = {
    "name": "Canvas", "canvas": {"sortingOrder": 0}, "ui": ui([0, 0], amin=[0, 0], amax=[1, 1]),
    "children": [
        # Beside the 720-wide strip on wide screens (tablets, landscape windows): the same sky.
        {"name": "Sides", "ui": {"size": [0, 0], "cover": 0.5625}, "image": {"sprite": "backgrounds/map_sides", "raycastTarget": False}},
        {"name": "MapView", "ui": ui([720, 1480], anchor=[0.5, 0], pivot=[0.5, 0]),
         "components": [{"type": "UIScrollViewport", "fields": {"content": "Canvas/MapView/Content"}}],
         "children": [{"name": "Content", "ui": ui([720, CONTENT_H], anchor=[0.5, 0], pivot=[0.5, 0]),
                       "components": [{"type": "UIScrollContent", "fields": {"images": ["ui/map_background"] * IMAGES}}],
                       "children": zones + backgrounds + [
                           {"name": "Props", "ui": ui([0, 0], amin=[0, 0], amax=[1, 1]), "children": props},
                           road_end,
                           {"name": "Levels", "ui": ui([0, 0], amin=[0, 0], amax=[1, 1]), "children": levels},
                           {"name": "Person", "ui": ui([84, 84], anchor=[0.5, 0]), "image": {"sprite": "cookies/red", "raycastTarget": False},
                            "children": [{"name": "Shadow", "ui": ui([60, 20], anchor=[0.5, -0.1]), "image": {"color": [0, 0, 0, 0.0], "raycastTarget": False}}]},
                       ]}]},
        {"name": "TopBar", "ui": ui([720, 180], anchor=[0.5, 1], pivot=[0.5, 1]), "image": {"sprite": "ui/top_bar"}, "children": [
            # Each number has its own box between its icons, wide enough for 99999 at full size.
            {"name": "LifeBar", "ui": ui([210, 110], anchor=[0.17, 0.55]), "image": {"color": [0, 0, 0, 0]}, "animator": PRESSED, "children": [
                {"name": "Heart", "ui": ui([92, 92], anchor=[0.24, 0.5]), "image": {"sprite": "ui/heart", "raycastTarget": False}},
                {"name": "Lives", "ui": ui([80, 56], anchor=[0.24, 0.53]), "text": text("5", 40)},
                {"name": "Timer", "ui": ui([104, 50], anchor=[0.74, 0.5]), "text": dict(text("Full", 32), minSize=20)}],
             "components": [{"type": "Life", "fields": {"lifeText": "Canvas/TopBar/LifeBar/Lives", "timerText": "Canvas/TopBar/LifeBar/Timer"}}, button(["MapScene.ButtonClickAudio", "MapScene.LifeButtonClick"])]},
            {"name": "Stars", "ui": ui([220, 110], anchor=[0.5, 0.55]), "children": [
                {"name": "Star", "ui": ui([70, 70], anchor=[0.17, 0.5]), "image": {"sprite": "ui/star_gold", "raycastTarget": False}},
                {"name": "StarText", "ui": ui([136, 50], anchor=[0.67, 0.5]), "text": dict(text("0/3", 32), minSize=20)}]},
            {"name": "Coins", "ui": ui([230, 110], anchor=[0.82, 0.55]), "image": {"color": [0, 0, 0, 0]}, "animator": PRESSED, "children": [
                {"name": "Coin", "ui": ui([72, 72], anchor=[0.17, 0.5]), "image": {"sprite": "ui/coin", "raycastTarget": False}},
                {"name": "CoinText", "ui": ui([102, 50], anchor=[0.585, 0.5]), "text": dict(text("0", 34), minSize=20)},
                {"name": "Add", "ui": ui([40, 40], anchor=[0.905, 0.5]), "image": {"sprite": "ui/add", "raycastTarget": False}}],
             "components": [button(["MapScene.ButtonClickAudio", "MapScene.ShopButtonClick"])]},
        ]},
        side_button("DailyButton", "ui/daily_gift", [0.1, 0.78], "Daily", "MapScene.DailyRewardsButtonClick"),
        side_button("SpinButton", "ui/spin_wheel", [0.1, 0.66], "Spin", "MapScene.LuckySpinButtonClick"),
        side_button("ShopButton", "ui/icon_shop", [0.9, 0.78], "Shop", "MapScene.ShopButtonClick"),
        side_button("RateButton", "ui/star_gold", [0.9, 0.66], "Rate us", "MapScene.RateButtonClick", 96),
        side_button("PackageButton", "ui/booster_rainbow", [0.1, 0.54], "Boosters", "MapScene.PackageButtonClick"),
        side_button("SettingsButton", "ui/icon_settings", [0.9, 0.54], "Settings", "MapScene.SettingsButtonClick", 96),
        {"name": "FoundTarget", "ui": ui([260, 92], anchor=[0.5, 0.06]), "image": {"sprite": "ui/button_yellow"}, "animator": PRESSED,
         "active": False,
         "children": [{"name": "Label", "ui": ui([240, 60], anchor=[0.5, 0.55]), "text": text("My level", 36)}],
         "components": [button(["MapScene.FoundTargetButtonClick"])]},
    ]}

mapscene = {"name": "MapScene", "children": openers, "components": [{"type": "MapScene", "fields": {
    "levelPopup": "MapScene/LevelPopup", "coinText": "Canvas/TopBar/Coins/CoinText", "starText": "Canvas/TopBar/Stars/StarText",
    "shopPopup": "MapScene/ShopPopup", "foundTarget": "Canvas/FoundTarget", "levels": "Canvas/MapView/Content/Levels",
    "scrollContent": "Canvas/MapView/Content", "lifePopup": "MapScene/LifePopup", "dailyRewardsPopup": "MapScene/DailyRewardsPopup",
    "luckySpinPopup": "MapScene/LuckySpinPopup", "packagePopup": "MapScene/PackagePopup",
    "settingsPopup": "MapScene/SettingsPopup"}}]}

# The map's tutorial controller: the begin-booster steps of levels 10, 20 and 23 show on its
# canvas, above the level popup they point into.
map_help = {"name": "Help", "canvas": {"sortingOrder": 1}, "components": [{"type": "Help", "fields": {"onMap": True}}]}

for s in singletons:
    if s["name"] == "BackgroundMusic":
        s["components"][0]["fields"]["clip"] = "Sounds/music_map"

scene = {"name": "Map", "children": singletons + [canvas, mapscene, map_help]}

def dump(path, obj):
    with open(A + path, "w") as f:
        json.dump(obj, f, indent=2)
        f.write("\n")

dump("Scenes/Map.json", scene)
dump("Prefabs/MapScene/LevelButton.json", level_button)
dump("Prefabs/MapScene/LevelPopup.json", popup)
print("content", CONTENT_H, "step", step, "first", positions[0], "last", positions[-1])

# ---- lives popup and the video-coins notice ----
life_popup = {
    "name": "LifePopup", "ui": ui([600, 720]), "image": {"sprite": "ui/popup_panel"},
    "animator": {"Open": {"scale": [0, 1], "time": 0.3, "ease": "outBack"}, "Close": {"scale": [1, 0], "time": 0.25}},
    "children": [
        {"name": "Ribbon", "ui": ui([500, 112], anchor=[0.5, 1], position=[0, -38]), "image": {"sprite": "ui/ribbon", "raycastTarget": False},
         "children": [{"name": "Title", "ui": ui([370, 66], anchor=[0.5, 0.56]), "text": text("Lives", 46)}]},
        {"name": "Close", "ui": ui([84, 84], anchor=[0.95, 0.955]), "image": {"sprite": "ui/icon_close"}, "animator": PRESSED,
         "components": [button(["LifePopup.ButtonClickAudio", "Popup.Close"])]},
        {"name": "Heart", "ui": ui([200, 200], anchor=[0.5, 0.69]), "image": {"sprite": "ui/heart", "raycastTarget": False},
         "children": [{"name": "LifeRemain", "ui": ui([150, 110], anchor=[0.5, 0.54]), "text": text("0", 72)}]},
        # While a life is missing: when the next one comes (the player at 0 lives waits here).
        {"name": "NextLife", "active": False, "ui": ui([540, 56], anchor=[0.5, 0.505]),
         "text": dict(text("Next life in 00:00", 36, (0.83, 0.23, 0.39, 1)), minSize=22)},
        {"name": "Info", "ui": ui([540, 52], anchor=[0.5, 0.425]), "text": dict(text("Refill every life", 28, DARK), minSize=18, font="body")},
        {"name": "Refill", "ui": ui([320, 116], anchor=[0.5, 0.2622]), "image": {"sprite": "ui/button_green"}, "animator": PRESSED,
         "children": [{"name": "Price", "ui": ui([300, 80], anchor=[0.5, 0.54]), "children": [
             {"name": "Coin", "ui": ui([64, 64], anchor=[0.3, 0.5]), "image": {"sprite": "ui/coin", "raycastTarget": False}},
             {"name": "Cost", "ui": ui([140, 70], anchor=[0.62, 0.5]), "text": text("0", 44)}]}],
         "components": [button(["LifePopup.ButtonClickAudio", "LifePopup.RecoveryButtonClick"])]},
        # Takes the refill's place when the coins fall short of it.
        {"name": "GetCoins", "active": False, "ui": ui([320, 116], anchor=[0.5, 0.2622]), "image": {"sprite": "ui/button_yellow"},
         "animator": PRESSED,
         "children": [{"name": "Label", "ui": ui([-24, -14], amin=[0, 0], amax=[1, 1]),
                       "text": dict(text("Get coins", 44), minSize=20)}],
         "components": [button(["LifePopup.ButtonClickAudio", "LifePopup.OpenShop"])]},
        # The balance the refill is paid from.
        {"name": "Balance", "template": "Prefabs/CoinBalance", "ui": ui([240, 60], anchor=[0.5, 0.1])},
    ],
    "components": ["Popup", {"type": "LifePopup", "fields": {"lifeRemain": "Heart/LifeRemain", "recoveryCost": "Refill/Price/Cost",
                                                            "recoveryButton": "Refill", "info": "Info",
                                                            "shopButton": "GetCoins", "nextLife": "NextLife"}}],
}
# Opened wherever the player is when a video's coins arrive (map or play screen).
video_popup = {
    "name": "RewardCoinsVideoPopup", "ui": ui([560, 480]), "image": {"sprite": "ui/popup_panel"},
    "animator": {"Open": {"scale": [0, 1], "time": 0.3, "ease": "outBack"}, "Close": {"scale": [1, 0], "time": 0.25}},
    "children": [
        {"name": "Ribbon", "ui": ui([460, 112], anchor=[0.5, 1], position=[0, -38]), "image": {"sprite": "ui/ribbon", "raycastTarget": False},
         "children": [{"name": "Title", "ui": ui([330, 66], anchor=[0.5, 0.56]), "text": dict(text("Free coins", 42), minSize=24)}]},
        {"name": "Coin", "ui": ui([130, 130], anchor=[0.36, 0.6]), "image": {"sprite": "ui/coin", "raycastTarget": False}},
        {"name": "Amount", "ui": ui([200, 100], anchor=[0.64, 0.6]), "text": dict(text("+0", 68, (1, 0.86, 0.3, 1)), minSize=28)},
        {"name": "Info", "ui": ui([480, 60], anchor=[0.5, 0.38]), "text": dict(text("Coins received!", 30, DARK), minSize=20, font="body")},
        {"name": "Ok", "ui": ui([260, 100], anchor=[0.5, 0.16]), "image": {"sprite": "ui/button_green"}, "animator": PRESSED,
         "children": [{"name": "Label", "ui": ui([240, 70], anchor=[0.5, 0.54]), "text": text("OK", 48)}],
         "components": [button(["AudioManager.ButtonClickAudio", "Popup.Close"])]},
    ],
    "components": ["Popup", {"type": "VideoRewardNotice", "fields": {"amount": "Amount", "info": "Info", "coin": "Coin"}}],
}
dump("Prefabs/MapScene/LifePopup.json", life_popup)
dump("Popups/RewardCoinsVideoPopup.json", video_popup)
