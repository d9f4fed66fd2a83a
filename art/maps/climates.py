"""The character of each tier: its water, its soil and what grows there."""
from dataclasses import dataclass


@dataclass(frozen=True)
class Climate:
    name: str
    sea: tuple  # from the waterline to the deep
    reef: str
    sand: tuple  # wet, dry
    cover: tuple  # dark, middle, light: grass, scrub, snow or ash
    rock: tuple  # dark, light
    shade: str  # the colour of what the sun does not reach
    cliffs: float  # share of the coast, 0..1
    woods: float  # share of the land, 0..1
    shore_trees: tuple
    trees: tuple
    shrubs: tuple
    buildings: tuple
    lava: bool = False


CLIMATES = {
    1: Climate("tropic", ("#a9ecd2", "#4fdcc9", "#1fb5c4", "#1483ae", "#115a92"), "#14808c",
               ("#d6bd84", "#f8e7b4"), ("#2f7a2c", "#62a834", "#a6cb4c"), ("#655a4c", "#c9ba9c"), "#7d8b98",
               0.33, 0.62, ("palm",), ("jungle", "jungle", "palm"), ("fern", "blossom"), ("hut",)),
    2: Climate("sunbaked", ("#b5e2c2", "#52cdbd", "#1f9fb8", "#176fa8", "#144b8e"), "#1d6478",
               ("#c9a064", "#f2d595"), ("#74802f", "#aea648", "#dcc06a"), ("#8a4a2a", "#e2a468"), "#80709c",
               0.55, 0.36, ("palm",), ("olive", "olive", "cypress"), ("scrub",), ("villa", "villa", "ruin")),
    3: Climate("frozen", ("#b4dfe0", "#6cc0cf", "#3b92b0", "#27688f", "#1b476e"), "#28586e",
               ("#77828a", "#b9bfc0"), ("#a9c4d8", "#dfebf3", "#fbfdff"), ("#3d4654", "#8d97a3"), "#7592c4",
               0.62, 0.46, ("pine",), ("pine",), ("ice",), ("cabin",)),
    4: Climate("volcanic", ("#64a596", "#2f8d88", "#1f6578", "#20506e", "#213d61"), "#1a3a48",
               ("#39333a", "#6a5d5a"), ("#3b3034", "#594740", "#83644a"), ("#2a242e", "#85737a"), "#6c6090",
               0.66, 0.26, ("snag",), ("snag", "ember"), ("crystal",), ("obelisk",), lava=True),
}
