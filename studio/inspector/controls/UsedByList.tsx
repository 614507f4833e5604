import type { RefKind } from "../../../engine/content/references/RefKind";
import { EditOps } from "../../ops/EditOps";
import { useForm } from "../fields/FormContext";

/** Every place that points at the entity; pressing one goes there. */
export function UsedByList({ kind, id }: { kind: RefKind; id: string }) {
  const form = useForm();
  const sites = EditOps.refSites(form.store, kind, id);
  return (
    <div class="used-by" data-control="usedBy">
      <div class="section-head">
        これを指しているもの <span class="count">{sites.length}</span>
      </div>
      {sites.map(({ site, label }) => (
        <button type="button" class="site-row" key={JSON.stringify(site)} onClick={() => EditOps.goToSite(form.store, site)}>
          <span>{label}</span>
          <span class="arrow">→</span>
        </button>
      ))}
    </div>
  );
}
