// The check-build tools are page elements above the canvas; release builds never add this sheet.
const CSS = `
.hud{position:fixed;left:8px;top:8px;width:296px;box-sizing:border-box;padding:8px 10px;font:11px/1.5 "Source Code Pro",monospace;color:#d8ecec;background:rgba(10,20,22,.86);border:1px solid #24454a;border-radius:4px;pointer-events:none;z-index:5}
.hud h4{margin:6px 0 2px;font-size:11px;color:#46bdc6}
.hud .row{display:flex;justify-content:space-between;gap:8px}
.hud .bar{height:4px;background:#24454a;margin:1px 0 3px}.hud .bar i{display:block;height:100%}
.hud hr{border:0;border-top:1px solid #24454a;margin:6px 0}
.hud .dim{color:#7fa3a7}.hud .lock{color:#f0c674}.hud .refused{color:#f08a8a}
.ok{color:#5fe0a8}.warn{color:#f0c674}.bad{color:#f08a8a}
.keys{position:fixed;left:0;right:0;bottom:0;padding:4px 10px;font-size:10.5px;color:#8fb2b6;background:rgba(10,20,22,.7);pointer-events:none;z-index:5}
.keys b{color:#46bdc6;font-weight:600}
.benchout{position:fixed;left:50%;top:50%;transform:translate(-50%,-50%);max-width:90vw;max-height:80vh;overflow:auto;margin:0;padding:14px 18px;font:12px/1.5 "Source Code Pro",monospace;color:#dcefef;background:rgba(10,20,22,.96);border:1px solid #24454a;cursor:pointer;z-index:7}
.dbgpanel{position:fixed;right:0;top:0;bottom:0;width:300px;box-sizing:border-box;overflow:auto;padding:8px;font:12px/1.5 "Source Code Pro",monospace;color:#d8ecec;background:rgba(16,24,26,.62);backdrop-filter:blur(3px);z-index:6}
.dbgpanel h4{margin:8px 0 2px;color:#7fa3a7;font-size:12px}
.dbgpanel .row{display:flex;align-items:center;gap:4px;flex-wrap:wrap}.dbgpanel .label{flex:1}
.dbgpanel .head{display:flex;justify-content:space-between;align-items:center}
.dbgpanel button{font:inherit;padding:0 5px}.dbgpanel .flag{display:block}
`;

export function addDebugStyles(): void {
  const style = document.createElement("style");
  style.textContent = CSS;
  document.head.append(style);
}
