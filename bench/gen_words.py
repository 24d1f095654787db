"""Made-up titles and names of the lengths real tags have (most fit the header's 32 bytes)."""

ADJECTIVES = ["Crystal", "Silent", "Burning", "Lost", "Eternal", "Hidden", "Iron", "Azure",
              "Twilight", "Wild", "Frozen", "Golden", "Shadow", "Ancient", "Final", "Scarlet",
              "Hollow", "Starlit", "Broken", "Sacred"]
NOUNS = ["Legend", "Quest", "Kingdom", "Saga", "Odyssey", "Chronicle", "Warriors", "Tower",
         "Island", "Empire", "Voyage", "Dungeon", "Fortress", "Realm", "Circuit", "Garden",
         "Harbor", "Spire", "Frontier", "Labyrinth"]
PLACES = ["Forest", "Castle", "Caves", "Village", "Desert", "Ocean", "Mountain", "Ruins",
          "Sky Fortress", "Factory", "Swamp", "Town", "Temple", "Airship", "Moon Base"]
MOODS = ["Theme", "Battle", "Boss Battle", "Ending", "Prologue", "Victory", "Game Over",
         "Title Screen", "Map", "Shop", "Requiem", "March", "Lullaby", "Overture", "Finale"]
GIVEN = ["Aiko", "Hiro", "Kenji", "Mika", "Sora", "Taro", "Yumi", "Ren", "Nao", "Jun",
         "Dave", "Tim", "Rob", "Mart\u00edn", "Ren\u00e9e", "Lena", "Kai", "Emi"]
FAMILY = ["Arakawa", "Fujimori", "Hayase", "Ikeda", "Kurosawa", "Matsuo", "Nakagawa",
          "Okuda", "Sakurai", "Tachibana", "Wright", "Follin", "Hale", "M\u00fcller", "Varga"]
DUMPERS = ["Dex", "ZoopZ", "KingTut", "ripmaster", "Ol' Kev", "pixelfox", "snesfan", "Mr. B",
           "ctrix", "nagi"]
COMMENTS = ["Loops once", "Needs fade", "From the Japanese release", "Sound test 0x1F",
            "Beta version", "Unused track", "Slightly off-tempo", "Dumped with care",
            "See the readme"]


def game_title(rng):
    t = f"{rng.choice(ADJECTIVES)} {rng.choice(NOUNS)}"
    if rng.random() < 0.3:
        t += f" {rng.choice(['II', 'III', 'IV', '2', 'Deluxe', 'Turbo'])}"
    if rng.random() < 0.15:
        t += f": {rng.choice(ADJECTIVES)} {rng.choice(NOUNS)}"  # too long for the header
    return t


def song_title(rng):
    r = rng.random()
    if r < 0.4:
        return f"{rng.choice(PLACES)} {rng.choice(MOODS)}"
    if r < 0.7:
        return f"{rng.choice(MOODS)}"
    if r < 0.9:
        return f"{rng.choice(ADJECTIVES)} {rng.choice(PLACES)}"
    return f"{rng.choice(MOODS)} of the {rng.choice(ADJECTIVES)} {rng.choice(PLACES)}"


def artist_name(rng):
    name = f"{rng.choice(GIVEN)} {rng.choice(FAMILY)}"
    if rng.random() < 0.2:
        name += f", {rng.choice(GIVEN)} {rng.choice(FAMILY)}"
    return name


def dumper_name(rng):
    return rng.choice(DUMPERS)


def comment_text(rng):
    return rng.choice(COMMENTS)
