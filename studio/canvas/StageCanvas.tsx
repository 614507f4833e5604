import { useEffect, useRef } from "preact/hooks";

import type { StudioStore } from "../store/StudioStore";
import type { Preview } from "./Preview";

interface Props {
  studio: StudioStore;
  preview: Preview;
  onError: (error: unknown) => void;
}

/** The stage's drawing surface: the preview engine's canvas, kept at the stage's size in device pixels. */
export function StageCanvas({ studio, preview, onError }: Props) {
  const canvas = useRef<HTMLCanvasElement>(null);
  useEffect(() => {
    const element = canvas.current!;
    const fit = () => {
      const ratio = window.devicePixelRatio || 1;
      preview.resize(element.clientWidth * ratio, element.clientHeight * ratio);
    };
    const observer = new ResizeObserver(fit);
    observer.observe(element);
    preview.attach(element).then(fit, onError);
    return () => {
      observer.disconnect();
      preview.dispose();
    };
  }, [preview]);
  // Reading the version makes the preview follow every change of the documents.
  useEffect(() => studio.version.subscribe(() => preview.sync()), [studio, preview]);
  return <canvas ref={canvas} class="stage-canvas" />;
}
