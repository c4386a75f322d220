// picture.js, the script syssolve's map as a picture loads once, the first
// time it is drawn (the map's own drawing, without uPlot).
import { drawPicture } from "./picture.js";
import { hand } from "./scripts.js";

hand({ picture: drawPicture });
