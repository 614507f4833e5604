/*
 * Builds the three JSON documents a new project starts with, each returned as one finished string.
 * The project document lists both scene files and starts at the scene whose id is "title"; that
 * scene's button leads to the scene whose id is "main", which shows the gauge "progress" declared
 * in the project document. These ids are plain text repeated across the three functions, so
 * renaming one means changing it in each place.
 */
#include "project_templates.hpp"

namespace pokira {

// The keys stand in the order the studio writes them, so that its first save changes only what
// the author changed.

std::string project_template(std::string_view title_literal, std::string_view exe_literal) {
  // Both literals are pasted into the JSON as they are, with no quoting or escaping here. A title
  // passed as "Demo" with its quotes gives a valid line; the bare word would make the whole
  // document unparsable.
  return R"({
  "formatVersion": "0.1",
  "meta": {
    "exeName": )" + std::string(exe_literal) + R"(,
    "title": )" + std::string(title_literal) + R"(,
    "version": "0.1.0",
    "virtualHeight": 1080,
    "virtualWidth": 1920
  },
  "defaultDifficulty": "normal",
  "difficulties": [
    {
      "id": "normal",
      "label": "ふつう",
      "gainScale": {
        "progress": 1
      }
    }
  ],
  "gauges": [
    {
      "id": "progress",
      "label": "進み具合",
      "min": 0,
      "max": 100,
      "initial": 0,
      "color": "#378ef0"
    }
  ],
  "states": [],
  "flags": [],
  "scenes": [
    "scenes/title.json",
    "scenes/main.json"
  ],
  "startScene": "title"
}
)";
}

// The button only names act_start; the entry of that id in actions holds the gotoScene effect. The
// button is centred on the 1920 wide canvas: its x of 810 plus half its width of 300 is 960, which
// is also the heading's x.
std::string title_scene_template(std::string_view title_literal) {
  return R"({
  "id": "title",
  "title": "タイトル",
  "enabledGauges": [],
  "assetScenes": [],
  "windows": [
    {
      "id": "title_main",
      "title": "タイトル",
      "rect": {
        "x": 0,
        "y": 0,
        "w": 1,
        "h": 1
      },
      "canvas": {
        "w": 1920,
        "h": 1080
      },
      "layers": [
        {
          "name": "heading",
          "part": "text",
          "align": "top",
          "variants": [],
          "x": 960,
          "y": 360,
          "text": {
            "align": "center",
            "value": )" + std::string(title_literal) + R"(,
            "size": 72
          }
        }
      ],
      "buttons": [
        {
          "id": "btn_start",
          "label": "はじめる",
          "rect": {
            "x": 810,
            "y": 640,
            "w": 300,
            "h": 96
          },
          "action": {
            "id": "act_start",
            "type": "action"
          }
        }
      ]
    }
  ],
  "actions": [
    {
      "id": "act_start",
      "label": "はじめる",
      "effects": [
        {
          "id": "main",
          "type": "gotoScene"
        }
      ]
    }
  ],
  "reactions": [],
  "dialogues": []
}
)";
}

// Needs no argument, since its heading is fixed text and not the game's title.
std::string main_scene_template() {
  return R"({
  "id": "main",
  "title": "メイン",
  "enabledGauges": [
    "progress"
  ],
  "assetScenes": [],
  "windows": [
    {
      "id": "win_main",
      "title": "メイン",
      "rect": {
        "x": 0,
        "y": 0,
        "w": 1,
        "h": 1
      },
      "canvas": {
        "w": 1920,
        "h": 1080
      },
      "layers": [
        {
          "name": "heading",
          "part": "text",
          "align": "top",
          "variants": [],
          "x": 960,
          "y": 80,
          "text": {
            "align": "center",
            "value": "メイン",
            "size": 48
          }
        }
      ]
    }
  ],
  "actions": [],
  "reactions": [],
  "dialogues": []
}
)";
}

}  // namespace pokira
