import { bubblePictures } from "./bubble";
import { clayPictures } from "./clay";
import { commonPictures } from "./common";
import { firedPotPictures } from "./firedPot";
import { firePictures } from "./fire";
import { gaugePictures } from "./gauge";
import { helpPictures } from "./help";
import { kilnPictures } from "./kiln";
import { paintPictures } from "./paint";
import type { Picture } from "./picture";
import { potterPictures } from "./potter";
import { titlePictures } from "./title";
import { wheelPictures } from "./wheel";

export const pictures: Picture[] = [...commonPictures, ...helpPictures, ...bubblePictures, ...gaugePictures, ...potterPictures, ...titlePictures, ...wheelPictures, ...clayPictures, ...paintPictures, ...kilnPictures, ...firePictures, ...firedPotPictures];
