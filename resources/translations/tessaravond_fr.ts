<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
    <context>
        <name>ActionHandler</name>
        <message>
            <source>Die Änderung der Seitenzahl ist nur in %1er-Schritten möglich. Mit der Taste %2 + Mausklick können Sie mehrere Doppelseiten auswählen.</source>
            <translation>Le nombre de pages ne peut être modifié que par tranches de %1 pages. Vous pouvez sélectionner plusieurs doubles pages avec %2 + clic.</translation>
        </message>
        <message>
            <source>Edit</source>
            <translation>Édition</translation>
        </message>
        <message>
            <source>Go to Details</source>
            <translation>Aller aux détails</translation>
        </message>
        <message>
            <source>Auto Correct</source>
            <translation>Correction automatique</translation>
        </message>
        <message>
            <source>Undo</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Redo</source>
            <translation>Rétablir</translation>
        </message>
        <message>
            <source>Cut</source>
            <translation>Couper</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Copier</translation>
        </message>
        <message>
            <source>Paste</source>
            <translation>Coller</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <source>Delete Item under Cursor</source>
            <translation>Supprimer l&apos;objet sous le curseur</translation>
        </message>
        <message>
            <source>Select All</source>
            <translation>Tout sélectionner</translation>
        </message>
        <message>
            <source>Add To Global Clipboard</source>
            <translation>Ajouter au presse-papiers global</translation>
        </message>
        <message>
            <source>Copy Image style / effect</source>
            <translation>Copier le style / l&apos;effet de l&apos;image</translation>
        </message>
        <message>
            <source>Copy Text style / format</source>
            <translation>Copier le style / le format du texte</translation>
        </message>
        <message>
            <source>Paste Image content</source>
            <translation>Coller le contenu de l&apos;image</translation>
        </message>
        <message>
            <source>Paste Image style / effects</source>
            <translation>Coller le style / les effets de l&apos;image</translation>
        </message>
        <message>
            <source>Paste Image effects</source>
            <translation>Coller les effets de l&apos;image</translation>
        </message>
        <message>
            <source>Paste Image style</source>
            <translation>Coller le style de l&apos;image</translation>
        </message>
        <message>
            <source>Apply to selection</source>
            <translation>Appliquer à la sélection</translation>
        </message>
        <message>
            <source>Apply to sheet</source>
            <translation>Appliquer à la page</translation>
        </message>
        <message>
            <source>Apply to project</source>
            <translation>Appliquer au projet</translation>
        </message>
        <message>
            <source>Paste Text style / format</source>
            <translation>Coller le style / le format du texte</translation>
        </message>
        <message>
            <source>Paste Text format</source>
            <translation>Coller le format du texte</translation>
        </message>
        <message>
            <source>Paste Text style</source>
            <translation>Coller le style du texte</translation>
        </message>
        <message>
            <source>Change to effect mode</source>
            <translation>Passer en mode effets</translation>
        </message>
        <message>
            <source>Show details</source>
            <translation>Afficher les détails</translation>
        </message>
        <message>
            <source>Fixation for Reference Line %1</source>
            <translation>Fixation des lignes de repère %1</translation>
        </message>
        <message>
            <source>on</source>
            <translation>activée</translation>
        </message>
        <message>
            <source>off</source>
            <translation>désactivée</translation>
        </message>
        <message>
            <source>Edit Content</source>
            <translation>Modifier le contenu</translation>
        </message>
        <message>
            <source>Adjust Content</source>
            <translation>Ajuster le contenu</translation>
        </message>
        <message>
            <source>Edit Image Content</source>
            <translation>Modifier le contenu de l&apos;image</translation>
        </message>
        <message>
            <source>Fit Image to Frame</source>
            <translation>Adapter l&apos;image au cadre</translation>
        </message>
        <message>
            <source>Fit Frame to Image</source>
            <translation>Adapter le cadre à l&apos;image</translation>
        </message>
        <message>
            <source>Flip Image Horizontally</source>
            <translation>Retourner l&apos;image horizontalement</translation>
        </message>
        <message>
            <source>Flip Image Vertically</source>
            <translation>Retourner l&apos;image verticalement</translation>
        </message>
        <message>
            <source>Image rotate 90</source>
            <translation>Faire pivoter l&apos;image de 90°</translation>
        </message>
        <message>
            <source>Clear content</source>
            <translation>Effacer le contenu</translation>
        </message>
        <message>
            <source>Delete this Background</source>
            <translation>Supprimer cet arrière-plan</translation>
        </message>
        <message>
            <source>This Double page</source>
            <translation>Cette double page</translation>
        </message>
        <message>
            <source>This Left page</source>
            <translation>Cette page de gauche</translation>
        </message>
        <message>
            <source>This Right page</source>
            <translation>Cette page de droite</translation>
        </message>
        <message>
            <source>Define Background Effects</source>
            <translation>Définir les effets d&apos;arrière-plan</translation>
        </message>
        <message>
            <source>Define Background Effect</source>
            <translation>Définir l&apos;effet d&apos;arrière-plan</translation>
        </message>
        <message>
            <source>Apply Layout</source>
            <translation>Appliquer la mise en page</translation>
        </message>
        <message>
            <source>on all Double pages</source>
            <translation>à toutes les doubles pages</translation>
        </message>
        <message>
            <source>on all Left pages</source>
            <translation>à toutes les pages de gauche</translation>
        </message>
        <message>
            <source>on all Right pages</source>
            <translation>à toutes les pages de droite</translation>
        </message>
        <message>
            <source>Arrange</source>
            <translation>Disposer</translation>
        </message>
        <message>
            <source>Bring to Front</source>
            <translation>Mettre au premier plan</translation>
        </message>
        <message>
            <source>Send to Back</source>
            <translation>Mettre à l&apos;arrière-plan</translation>
        </message>
        <message>
            <source>Bring Forward</source>
            <translation>Avancer d&apos;un plan</translation>
        </message>
        <message>
            <source>Send Backward</source>
            <translation>Reculer d&apos;un plan</translation>
        </message>
        <message>
            <source>Group</source>
            <comment>in context of to group something</comment>
            <translation>Grouper</translation>
        </message>
        <message>
            <source>Ungroup</source>
            <comment>in context of to group something</comment>
            <translation>Dissocier</translation>
        </message>
        <message>
            <source>Add TextBox</source>
            <translation>Ajouter une zone de texte</translation>
        </message>
        <message>
            <source>Add ImageBox</source>
            <translation>Ajouter une zone d&apos;image</translation>
        </message>
        <message>
            <source>Add EmbossingBox</source>
            <translation>Ajouter une zone de gaufrage</translation>
        </message>
        <message>
            <source>Add LineBox</source>
            <translation>Ajouter une ligne</translation>
        </message>
        <message>
            <source>Add sheet</source>
            <translation>Ajouter des pages</translation>
        </message>
        <message>
            <source>%1 pages</source>
            <translation>%1 pages</translation>
        </message>
        <message>
            <source>Open external with...</source>
            <translation>Ouvrir en externe avec...</translation>
        </message>
        <message>
            <source>Reset to original Image</source>
            <translation>Rétablir l&apos;image d&apos;origine</translation>
        </message>
    </context>
    <context>
        <name>BasicUpdateDriver</name>
        <message>
            <source>You already have the newest version of %1.</source>
            <translation>Vous disposez déjà de la version la plus récente de %1.</translation>
        </message>
        <message>
            <source>did not found a valid update</source>
            <translation>Aucune mise à jour valide n’a été trouvée</translation>
        </message>
        <message>
            <source>cannot delete temp folder</source>
            <translation>Impossible de supprimer le dossier temporaire</translation>
        </message>
        <message>
            <source>Can't make a temporary directory for the update download at %1.</source>
            <translation>Impossible de créer un dossier temporaire pour le téléchargement de la mise à jour dans %1.</translation>
        </message>
        <message>
            <source>An error occurred while downloading the update. Please try again later.</source>
            <translation>Une erreur s’est produite lors du téléchargement de la mise à jour. Veuillez réessayer plus tard.</translation>
        </message>
        <message>
            <source>MD5 Check Error: MD5 Check not succeeded.</source>
            <translation>Erreur de vérification MD5 : la vérification MD5 a échoué.</translation>
        </message>
        <message>
            <source>Signature Check Error: Signature Check not succeeded.</source>
            <translation>Erreur de vérification de la signature : la vérification de la signature a échoué.</translation>
        </message>
        <message>
            <source>An error occurred while extracting the archive. Please try again later.</source>
            <translation>Une erreur s’est produite lors de l’extraction de l’archive. Veuillez réessayer plus tard.</translation>
        </message>
        <message>
            <source>An error occurred while installing the update. Please try again later.</source>
            <translation>Une erreur s’est produite lors de l’installation de la mise à jour. Veuillez réessayer plus tard.</translation>
        </message>
    </context>
    <context>
        <name>Appcast</name>
        <message>
            <source>An error occurred in retrieving update information. Please try again later.</source>
            <translation>Une erreur est survenue lors de la récupération des informations de mise à jour. Veuillez réessayer plus tard.</translation>
        </message>
    </context>
    <context>
        <name>DocumentManager</name>
        <message>
            <source>Freie Grösse und Position für Bild- und Textboxen</source>
            <translation>Taille et position libres pour les cadres photo et texte</translation>
        </message>
        <message>
            <source>Freies Gestalten</source>
            <translation>Création libre</translation>
        </message>
        <message>
            <source>Eigene Layouts anlegen</source>
            <translation>Créer vos propres mises en page</translation>
        </message>
        <message>
            <source>For automatic image assignment...</source>
            <translation>Pour le placement automatique des photos, désactivez à nouveau le mode manuel.</translation>
        </message>
        <message>
            <source>Markieren Sie Ihre Lieblingsbilder als Favoriten</source>
            <translation>Marquez vos photos préférées comme favoris</translation>
        </message>
        <message>
            <source>Bessere Bildübersicht durch Filterung nach Favoriten-Bilder</source>
            <translation>Une meilleure vue d'ensemble de vos photos grâce au filtre des favoris</translation>
        </message>
        <message>
            <source>Ihre Favoriten-Bilder landen automatisch im Favoriten-Ordner</source>
            <translation>Vos photos favorites sont placées automatiquement dans le dossier des favoris</translation>
        </message>
        <message>
            <source>Maximale Anzahl an Bilder erreicht. Für mehr Bilder wechseln sie bitte in den manuellen Modus.</source>
            <translation>Le nombre maximal de photos est atteint. Pour ajouter d'autres photos, veuillez passer en mode manuel.</translation>
        </message>
        <message>
            <source>Um Tessaravond korrekt zu nutzen müssen sie die App in den Applications Ordner ziehen</source>
            <translation>Pour utiliser Tessaravond correctement, veuillez déplacer l'application dans le dossier Applications</translation>
        </message>
        <message>
            <source>Bitte fügen Sie die Log Dateien (logs_tessaravond.zip) unter {{PATH}} als Anhang dieser Mail an.</source>
            <translation>Veuillez joindre à ce mail les fichiers journaux (logs_tessaravond.zip) qui se trouvent dans {{PATH}}.</translation>
        </message>
        <message>
            <source>Recent Projects</source>
            <translation>Projets récents</translation>
        </message>
        <message>
            <source>Project Files (*.%1)</source>
            <translation>Fichiers de projet (*.%1)</translation>
        </message>
        <message>
            <source>ThemePack Files (*.%1)</source>
            <translation>Fichiers de pack de thèmes (*.%1)</translation>
        </message>
        <message>
            <source>Document</source>
            <translation>Document</translation>
        </message>
        <message>
            <source>ThemePack</source>
            <translation>Pack de thèmes</translation>
        </message>
        <message>
            <source>Project</source>
            <translation>Projet</translation>
        </message>
        <message>
            <source>Save %1 As</source>
            <translation>Enregistrer %1 sous</translation>
        </message>
        <message>
            <source>Open %1 File</source>
            <translation>Ouvrir un fichier %1</translation>
        </message>
    </context>
    <context>
        <name>ImageEffectFactory</name>
        <message>
            <source>User %1</source>
            <translation>Utilisateur %1</translation>
        </message>
    </context>
    <context>
        <name>LocalisationUtilities</name>
        <message>
            <source>German</source>
            <translation>Allemand</translation>
        </message>
        <message>
            <source>English</source>
            <translation>Anglais</translation>
        </message>
        <message>
            <source>French</source>
            <translation>Français</translation>
        </message>
        <message>
            <source>B</source>
            <comment>the unit for bytes</comment>
            <translation>o</translation>
        </message>
        <message>
            <source>KB</source>
            <comment>the unit for kilobytes</comment>
            <translation>Ko</translation>
        </message>
        <message>
            <source>MB</source>
            <comment>the unit for megabytes</comment>
            <translation>Mo</translation>
        </message>
        <message>
            <source>GB</source>
            <comment>the unit for gigabytes</comment>
            <translation>Go</translation>
        </message>
        <message>
            <source>%1 of %2 at %3/s</source>
            <translation>%1 sur %2 à %3/s</translation>
        </message>
        <message>
            <source>%1 of %2</source>
            <translation>%1 sur %2</translation>
        </message>
        <message>
            <source>cardFolded</source>
            <translation>Carte pliée</translation>
        </message>
        <message>
            <source>cardFolded_desc</source>
            <translation>Cartes pliées avec vos photos et vos textes</translation>
        </message>
        <message>
            <source>poster</source>
            <translation>Poster</translation>
        </message>
        <message>
            <source>poster_desc</source>
            <translation>Votre photo en grand poster</translation>
        </message>
        <message>
            <source>realphotoplus</source>
            <translation>Photographique Plus</translation>
        </message>
        <message>
            <source>realphotoplus_desc</source>
            <translation>Livre photo à plat sur vrai papier photo</translation>
        </message>
        <message>
            <source>acryl</source>
            <translation>Verre acrylique</translation>
        </message>
        <message>
            <source>acryl_desc</source>
            <translation>Votre photo derrière un verre acrylique brillant</translation>
        </message>
        <message>
            <source>stool</source>
            <translation>Tabouret photo</translation>
        </message>
        <message>
            <source>stool_desc</source>
            <translation>Un tabouret avec votre photo sur l&apos;assise</translation>
        </message>
        <message>
            <source>flyer</source>
            <translation>Flyer</translation>
        </message>
        <message>
            <source>flyer_desc</source>
            <translation>Flyers avec vos photos et vos textes</translation>
        </message>
        <message>
            <source>foldflyer</source>
            <translation>Dépliant</translation>
        </message>
        <message>
            <source>foldflyer_desc</source>
            <translation>Dépliants avec vos photos et vos textes</translation>
        </message>
        <message>
            <source>cup</source>
            <translation>Mug photo</translation>
        </message>
        <message>
            <source>cup_desc</source>
            <translation>Un mug imprimé avec vos photos</translation>
        </message>
        <message>
            <source>photoCard</source>
            <translation>Carte photo</translation>
        </message>
        <message>
            <source>photoCard_desc</source>
            <translation>Cartes simples avec vos photos</translation>
        </message>
        <message>
            <source>flatbook</source>
            <translation>Livre photo à plat</translation>
        </message>
        <message>
            <source>flatbook_desc</source>
            <translation>Livre photo aux pages qui s&apos;ouvrent entièrement à plat</translation>
        </message>
        <message>
            <source>flatbookplus</source>
            <translation>Livre photo à plat Plus</translation>
        </message>
        <message>
            <source>flatbookplus_desc</source>
            <translation>Livre photo à plat aux pages extra épaisses</translation>
        </message>
        <message>
            <source>softcover</source>
            <translation>Livre photo à couverture souple</translation>
        </message>
        <message>
            <source>softcover_desc</source>
            <translation>Livre photo avec une couverture souple</translation>
        </message>
        <message>
            <source>forex</source>
            <translation>Panneau Forex</translation>
        </message>
        <message>
            <source>forex_desc</source>
            <translation>Votre photo sur un panneau en mousse rigide et léger</translation>
        </message>
        <message>
            <source>aludibond</source>
            <translation>Aluminium Dibond</translation>
        </message>
        <message>
            <source>aludibond_desc</source>
            <translation>Votre photo sur un panneau composite en aluminium stable</translation>
        </message>
        <message>
            <source>realphotocalendar</source>
            <translation>Calendrier photographique</translation>
        </message>
        <message>
            <source>realphotocalendar_desc</source>
            <translation>Calendrier sur vrai papier photo</translation>
        </message>
        <message>
            <source>smartphonecase</source>
            <translation>Coque de smartphone</translation>
        </message>
        <message>
            <source>smartphonecase_desc</source>
            <translation>Une coque de téléphone avec votre photo</translation>
        </message>
        <message>
            <source>voucher</source>
            <translation>Bon cadeau</translation>
        </message>
        <message>
            <source>voucher_desc</source>
            <translation>Un bon cadeau à offrir</translation>
        </message>
        <message>
            <source>photoprints</source>
            <translation>Tirages photo</translation>
        </message>
        <message>
            <source>photoprints_desc</source>
            <translation>Tirages classiques de vos photos</translation>
        </message>
        <message>
            <source>photoprints-brass</source>
            <translation>Tirages photo avec support en laiton</translation>
        </message>
        <message>
            <source>photoprints-brass_desc</source>
            <translation>Tirages photo présentés dans un support en laiton</translation>
        </message>
        <message>
            <source>photoprints-walnut</source>
            <translation>Tirages photo avec support en noyer</translation>
        </message>
        <message>
            <source>photoprints-walnut_desc</source>
            <translation>Tirages photo présentés dans un support en noyer</translation>
        </message>
        <message>
            <source>photostrips</source>
            <translation>Bandes photo</translation>
        </message>
        <message>
            <source>photostrips_desc</source>
            <translation>Vos photos en bandes de photomaton</translation>
        </message>
        <message>
            <source>monthlyplannercalendar</source>
            <translation>Planificateur mensuel</translation>
        </message>
        <message>
            <source>monthlyplannercalendar_desc</source>
            <translation>Un calendrier avec beaucoup de place pour vos notes chaque mois</translation>
        </message>
        <message>
            <source>signature_flat</source>
            <translation>Tableau de signatures</translation>
        </message>
        <message>
            <source>signature_flat_desc</source>
            <translation>Un tableau pour signatures et vœux autour de votre photo</translation>
        </message>
        <message>
            <source>cube_flat</source>
            <translation>Cube photo</translation>
        </message>
        <message>
            <source>cube_flat_desc</source>
            <translation>Un cube avec six de vos photos</translation>
        </message>
        <message>
            <source>puzzle</source>
            <translation>Puzzle photo</translation>
        </message>
        <message>
            <source>puzzle_desc</source>
            <translation>Un puzzle réalisé à partir de votre photo</translation>
        </message>
        <message>
            <source>gallery</source>
            <translation>Cadre galerie</translation>
        </message>
        <message>
            <source>gallery_desc</source>
            <translation>Votre photo encadrée et prête à accrocher</translation>
        </message>
        <message>
            <source>deskcalendar</source>
            <translation>Calendrier de bureau</translation>
        </message>
        <message>
            <source>deskcalendar_desc</source>
            <translation>Un calendrier à poser sur votre bureau</translation>
        </message>
        <message>
            <source>deskcalendar-walnut</source>
            <translation>Calendrier de bureau noyer</translation>
        </message>
        <message>
            <source>deskcalendar-walnut_desc</source>
            <translation>Un calendrier de bureau sur un support en noyer</translation>
        </message>
        <message>
            <source>deskcalendar-refill</source>
            <translation>Recharge de calendrier de bureau</translation>
        </message>
        <message>
            <source>deskcalendar-refill_desc</source>
            <translation>De nouvelles pages pour votre support de calendrier de bureau</translation>
        </message>
        <message>
            <source>familyplannercalendar</source>
            <translation>Planificateur familial</translation>
        </message>
        <message>
            <source>familyplannercalendar_desc</source>
            <translation>Un calendrier avec une colonne par membre de la famille</translation>
        </message>
        <message>
            <source>adventcalendar</source>
            <translation>Calendrier de l&apos;Avent</translation>
        </message>
        <message>
            <source>adventcalendar_desc</source>
            <translation>24 fenêtres avec vos photos jusqu&apos;à Noël</translation>
        </message>
        <message>
            <source>stylecalendar</source>
            <translation>Calendrier de style</translation>
        </message>
        <message>
            <source>stylecalendar_desc</source>
            <translation>Un calendrier dans un cadre aux pages interchangeables</translation>
        </message>
        <message>
            <source>stylecalendar-refill</source>
            <translation>Recharge de calendrier de style</translation>
        </message>
        <message>
            <source>stylecalendar-refill_desc</source>
            <translation>De nouvelles pages pour le cadre de votre calendrier de style</translation>
        </message>
        <message>
            <source>Photobook Premium</source>
            <translation>Livre photo Premium</translation>
        </message>
        <message>
            <source>Photobook Premium description</source>
            <translation>Livre photo à couverture rigide sur papier premium</translation>
        </message>
        <message>
            <source>Photobook Professional</source>
            <translation>Livre photo Professionnel</translation>
        </message>
        <message>
            <source>Photobook Professional description</source>
            <translation>Livre photo pour les plus hautes exigences, aux pages à plat</translation>
        </message>
        <message>
            <source>Photografic</source>
            <translation>Photographique</translation>
        </message>
        <message>
            <source>Photografic description</source>
            <translation>Livre photo développé sur vrai papier photo</translation>
        </message>
        <message>
            <source>Economy Books</source>
            <translation>Livres économiques</translation>
        </message>
        <message>
            <source>Economy Books description</source>
            <translation>Livres photo avantageux à reliure spirale</translation>
        </message>
        <message>
            <source>Booklet</source>
            <translation>Livret</translation>
        </message>
        <message>
            <source>Booklet description</source>
            <translation>Un livret photo fin et agrafé</translation>
        </message>
        <message>
            <source>Calendar</source>
            <translation>Calendrier</translation>
        </message>
        <message>
            <source>Calendar description</source>
            <translation>Calendrier mural avec vos photos</translation>
        </message>
        <message>
            <source>Canvas</source>
            <translation>Toile</translation>
        </message>
        <message>
            <source>Canvas description</source>
            <translation>Votre photo sur toile, tendue sur un cadre en bois</translation>
        </message>
        <message>
            <source>photoprints_wood</source>
            <translation>Tirages photo avec support en bois</translation>
        </message>
        <message>
            <source>photoprints_wood_desc</source>
            <translation>Tirages photo présentés dans un support en bois</translation>
        </message>
        <message>
            <source>winter</source>
            <translation>Merveilles d&apos;hiver</translation>
        </message>
        <message>
            <source>winter_desc</source>
            <translation>Calendrier de l&apos;Avent au décor d&apos;hiver enneigé</translation>
        </message>
        <message>
            <source>adv_elegant</source>
            <translation>Élégant</translation>
        </message>
        <message>
            <source>adv_elegant_desc</source>
            <translation>Calendrier de l&apos;Avent au design élégant</translation>
        </message>
        <message>
            <source>snow</source>
            <translation>Lapin des neiges</translation>
        </message>
        <message>
            <source>snow_desc</source>
            <translation>Calendrier de l&apos;Avent avec un lapin des neiges espiègle</translation>
        </message>
        <message>
            <source>desk</source>
            <translation>Bureau</translation>
        </message>
        <message>
            <source>cards</source>
            <translation>Cartes</translation>
        </message>
        <message>
            <source>books</source>
            <translation>Livres photo</translation>
        </message>
        <message>
            <source>photos</source>
            <translation>Photos</translation>
        </message>
        <message>
            <source>wallpictures</source>
            <translation>Tableaux muraux</translation>
        </message>
        <message>
            <source>calendars</source>
            <translation>Calendriers</translation>
        </message>
        <message>
            <source>stools</source>
            <translation>Tabourets</translation>
        </message>
        <message>
            <source>gifts</source>
            <translation>Cadeaux</translation>
        </message>
        <message>
            <source>Projects</source>
            <translation>Projets</translation>
        </message>
        <message>
            <source>orientation</source>
            <translation>Orientation</translation>
        </message>
        <message>
            <source>acrylSuspension</source>
            <translation>Suspension</translation>
        </message>
        <message>
            <source>galerie</source>
            <translation>Galerie</translation>
        </message>
        <message>
            <source>algro</source>
            <translation>Algro</translation>
        </message>
        <message>
            <source>refutura</source>
            <translation>Refutura recyclé</translation>
        </message>
        <message>
            <source>icesilver</source>
            <translation>Argent glacé</translation>
        </message>
        <message>
            <source>genesis</source>
            <translation>Genesis</translation>
        </message>
        <message>
            <source>family</source>
            <translation>Famille</translation>
        </message>
        <message>
            <source>language</source>
            <translation>Langue</translation>
        </message>
        <message>
            <source>framethickness</source>
            <translation>Épaisseur du cadre</translation>
        </message>
        <message>
            <source>framethickness20</source>
            <translation>20 mm</translation>
        </message>
        <message>
            <source>framethickness40</source>
            <translation>40 mm</translation>
        </message>
        <message>
            <source>framethickness30</source>
            <translation>30 mm</translation>
        </message>
        <message>
            <source>coverMaterial</source>
            <translation>Matériau de couverture</translation>
        </message>
        <message>
            <source>silk-black</source>
            <translation>Soie noire</translation>
        </message>
        <message>
            <source>silk-blue</source>
            <translation>Soie bleue</translation>
        </message>
        <message>
            <source>silk-red</source>
            <translation>Soie rouge</translation>
        </message>
        <message>
            <source>silk-white</source>
            <translation>Soie blanche</translation>
        </message>
        <message>
            <source>silk-yellow</source>
            <translation>Soie jaune</translation>
        </message>
        <message>
            <source>velvet-blue</source>
            <translation>Velours bleu</translation>
        </message>
        <message>
            <source>velvet-red</source>
            <translation>Velours rouge</translation>
        </message>
        <message>
            <source>velvet-black</source>
            <translation>Velours noir</translation>
        </message>
        <message>
            <source>croco-red</source>
            <translation>Croco rouge</translation>
        </message>
        <message>
            <source>croco-black</source>
            <translation>Croco noir</translation>
        </message>
        <message>
            <source>croco-brown</source>
            <translation>Croco marron</translation>
        </message>
        <message>
            <source>croco-pink</source>
            <translation>Croco rose</translation>
        </message>
        <message>
            <source>croco-turquoise</source>
            <translation>Croco turquoise</translation>
        </message>
        <message>
            <source>croco-violet</source>
            <translation>Croco violet</translation>
        </message>
        <message>
            <source>croco-white</source>
            <translation>Croco blanc</translation>
        </message>
        <message>
            <source>lizard-red</source>
            <translation>Lézard rouge</translation>
        </message>
        <message>
            <source>lizard-black</source>
            <translation>Lézard noir</translation>
        </message>
        <message>
            <source>lizard-brown</source>
            <translation>Lézard marron</translation>
        </message>
        <message>
            <source>lizard-pink</source>
            <translation>Lézard rose</translation>
        </message>
        <message>
            <source>lizard-turquoise</source>
            <translation>Lézard turquoise</translation>
        </message>
        <message>
            <source>lizard-violet</source>
            <translation>Lézard violet</translation>
        </message>
        <message>
            <source>lizard-white</source>
            <translation>Lézard blanc</translation>
        </message>
        <message>
            <source>leather-black</source>
            <translation>Cuir noir</translation>
        </message>
        <message>
            <source>leather-red</source>
            <translation>Cuir rouge</translation>
        </message>
        <message>
            <source>leather-brown</source>
            <translation>Cuir marron</translation>
        </message>
        <message>
            <source>wintan-safia-black</source>
            <translation>Wintan Safia noir</translation>
        </message>
        <message>
            <source>wintan-safia-red</source>
            <translation>Wintan Safia rouge</translation>
        </message>
        <message>
            <source>wintan-safia-blue</source>
            <translation>Wintan Safia bleu</translation>
        </message>
        <message>
            <source>wintan-safia-brown</source>
            <translation>Wintan Safia marron</translation>
        </message>
        <message>
            <source>palma-black</source>
            <translation>Palma noir</translation>
        </message>
        <message>
            <source>palma-cuero</source>
            <translation>Palma cognac</translation>
        </message>
        <message>
            <source>palma-weinrot</source>
            <translation>Palma bordeaux</translation>
        </message>
        <message>
            <source>kashmir-sand</source>
            <translation>Cachemire sable</translation>
        </message>
        <message>
            <source>kashmir-rot</source>
            <translation>Cachemire rouge</translation>
        </message>
        <message>
            <source>kashmir-anthrazit</source>
            <translation>Cachemire anthracite</translation>
        </message>
        <message>
            <source>kashmir-dunkelblau</source>
            <translation>Cachemire bleu foncé</translation>
        </message>
        <message>
            <source>kashmir-hellbraun</source>
            <translation>Cachemire brun clair</translation>
        </message>
        <message>
            <source>embossingColor</source>
            <translation>Couleur du marquage</translation>
        </message>
        <message>
            <source>gold</source>
            <translation>Or</translation>
        </message>
        <message>
            <source>silver</source>
            <translation>Argent</translation>
        </message>
        <message>
            <source>transparent</source>
            <translation>Transparent</translation>
        </message>
        <message>
            <source>embossingFont</source>
            <translation>Police du marquage</translation>
        </message>
        <message>
            <source>DI/16</source>
            <translation>Didot 16</translation>
        </message>
        <message>
            <source>DI/28</source>
            <translation>Didot 28</translation>
        </message>
        <message>
            <source>GR/16</source>
            <translation>Grotesque 16</translation>
        </message>
        <message>
            <source>GR/28</source>
            <translation>Grotesque 28</translation>
        </message>
        <message>
            <source>CW</source>
            <translation>Calligraphie</translation>
        </message>
        <message>
            <source>round-suspension</source>
            <translation>Suspension ronde</translation>
        </message>
        <message>
            <source>none-suspension</source>
            <translation>Sans suspension</translation>
        </message>
        <message>
            <source>screw-suspension</source>
            <translation>Fixation par vis</translation>
        </message>
        <message>
            <source>mirror-suspension</source>
            <translation>Suspension miroir</translation>
        </message>
        <message>
            <source>rail-suspension</source>
            <translation>Suspension sur rail</translation>
        </message>
        <message>
            <source>barcode</source>
            <translation>Code-barres</translation>
        </message>
        <message>
            <source>no-barcode</source>
            <translation>Sans code-barres</translation>
        </message>
        <message>
            <source>no-card-barcode</source>
            <translation>Sans code-barres</translation>
        </message>
        <message>
            <source>no-cube-barcode</source>
            <translation>Sans code-barres</translation>
        </message>
        <message>
            <source>normal-barcode</source>
            <translation>Code-barres standard</translation>
        </message>
        <message>
            <source>logo-barcode</source>
            <translation>Code-barres avec logo</translation>
        </message>
        <message>
            <source>card-barcode</source>
            <translation>Code-barres</translation>
        </message>
        <message>
            <source>cube-barcode</source>
            <translation>Code-barres</translation>
        </message>
        <message>
            <source>with_envelope</source>
            <translation>Avec enveloppe</translation>
        </message>
        <message>
            <source>without_envelope</source>
            <translation>Sans enveloppe</translation>
        </message>
        <message>
            <source>brassCount</source>
            <translation>Nombre de supports en laiton</translation>
        </message>
        <message>
            <source>brasscount-1</source>
            <translation>1 support</translation>
        </message>
        <message>
            <source>brasscount-2</source>
            <translation>2 supports</translation>
        </message>
        <message>
            <source>brasscount-3</source>
            <translation>3 supports</translation>
        </message>
        <message>
            <source>brasscount-4</source>
            <translation>4 supports</translation>
        </message>
        <message>
            <source>giftBox</source>
            <translation>Coffret cadeau</translation>
        </message>
        <message>
            <source>no-giftbox</source>
            <translation>Sans coffret cadeau</translation>
        </message>
        <message>
            <source>giftbox</source>
            <translation>Avec coffret cadeau</translation>
        </message>
        <message>
            <source>sharedProject</source>
            <translation>Projet partagé</translation>
        </message>
        <message>
            <source>sharedProject-true</source>
            <translation>Oui</translation>
        </message>
        <message>
            <source>sharedProject-false</source>
            <translation>Non</translation>
        </message>
        <message>
            <source>eBook</source>
            <translation>Livre numérique</translation>
        </message>
        <message>
            <source>eBook-true</source>
            <translation>Oui</translation>
        </message>
        <message>
            <source>eBook-false</source>
            <translation>Non</translation>
        </message>
        <message>
            <source>serverImageEnhancement</source>
            <translation>Amélioration automatique des images</translation>
        </message>
        <message>
            <source>serverImageEnhancement-true</source>
            <translation>Oui</translation>
        </message>
        <message>
            <source>serverImageEnhancement-false</source>
            <translation>Non</translation>
        </message>
        <message>
            <source>Endleaf</source>
            <translation>Page de garde</translation>
        </message>
        <message>
            <source>Paper</source>
            <translation>Papier</translation>
        </message>
        <message>
            <source>Coating</source>
            <translation>Finition</translation>
        </message>
        <message>
            <source>Calender style</source>
            <translation>Style du calendrier</translation>
        </message>
        <message>
            <source>Binding</source>
            <translation>Reliure</translation>
        </message>
        <message>
            <source>White</source>
            <translation>Blanc</translation>
        </message>
        <message>
            <source>Black</source>
            <translation>Noir</translation>
        </message>
        <message>
            <source>Christmas</source>
            <translation>Noël</translation>
        </message>
        <message>
            <source>Glossy</source>
            <translation>Brillant</translation>
        </message>
        <message>
            <source>Mat</source>
            <translation>Mat</translation>
        </message>
        <message>
            <source>Weave</source>
            <translation>Toilé</translation>
        </message>
        <message>
            <source>Magno</source>
            <translation>Magno</translation>
        </message>
        <message>
            <source>Z-Offset</source>
            <translation>Z-Offset</translation>
        </message>
        <message>
            <source>Profibulk</source>
            <translation>Profibulk</translation>
        </message>
        <message>
            <source>Elustre</source>
            <translation>Elustre</translation>
        </message>
        <message>
            <source>Clip</source>
            <translation>Clip</translation>
        </message>
        <message>
            <source>Thread</source>
            <translation>Reliure cousue</translation>
        </message>
        <message>
            <source>Portrait</source>
            <translation>Portrait</translation>
        </message>
        <message>
            <source>Landscape</source>
            <translation>Paysage</translation>
        </message>
        <message>
            <source>leather-fibre</source>
            <translation>Fibre de cuir</translation>
        </message>
        <message>
            <source>Sauvage</source>
            <translation>Sauvage</translation>
        </message>
        <message>
            <source>Poster Paper Silk</source>
            <translation>Papier poster satiné</translation>
        </message>
        <message>
            <source>Opaque White</source>
            <translation>Blanc opaque</translation>
        </message>
        <message>
            <source>not show</source>
            <translation>Ne pas afficher</translation>
        </message>
        <message>
            <source>bottom, discreet</source>
            <translation>En bas, discret</translation>
        </message>
        <message>
            <source>bottom</source>
            <translation>En bas</translation>
        </message>
        <message>
            <source>right</source>
            <translation>À droite</translation>
        </message>
        <message>
            <source>left</source>
            <translation>À gauche</translation>
        </message>
        <message>
            <source>Start Month:</source>
            <translation>Mois de début :</translation>
        </message>
        <message>
            <source>Start Year:</source>
            <translation>Année de début :</translation>
        </message>
        <message>
            <source>Monthly Planner</source>
            <translation>Planificateur mensuel</translation>
        </message>
        <message>
            <source>photogloss-paper</source>
            <translation>Papier photo brillant</translation>
        </message>
        <message>
            <source>photomatt-paper</source>
            <translation>Papier photo mat</translation>
        </message>
        <message>
            <source>flatwhite-paper</source>
            <translation>Papier blanc</translation>
        </message>
        <message>
            <source>flatnatural-paper</source>
            <translation>Papier naturel</translation>
        </message>
        <message>
            <source>flatmunkenpolar-paper</source>
            <translation>Munken Polar</translation>
        </message>
        <message>
            <source>flatmunkenpolar-paper-170</source>
            <translation>Munken Polar 170 g/m²</translation>
        </message>
        <message>
            <source>flatmunkenpolar-paper-cube</source>
            <translation>Munken Polar (cube)</translation>
        </message>
        <message>
            <source>flatmunkenkristall-paper</source>
            <translation>Munken Kristall</translation>
        </message>
        <message>
            <source>couvert</source>
            <translation>Enveloppes</translation>
        </message>
        <message>
            <source>Photo Print Style</source>
            <translation>Style de tirage</translation>
        </message>
        <message>
            <source>without frame</source>
            <translation>Sans cadre</translation>
        </message>
        <message>
            <source>Polaroid</source>
            <translation>Polaroid</translation>
        </message>
        <message>
            <source>white frame</source>
            <translation>Cadre blanc</translation>
        </message>
        <message>
            <source>Photo Strip Style</source>
            <translation>Style de bande photo</translation>
        </message>
        <message>
            <source>Classic White</source>
            <translation>Blanc classique</translation>
        </message>
        <message>
            <source>Vintage Photo Strip</source>
            <translation>Bande photo vintage</translation>
        </message>
        <message>
            <source>Design Yourself</source>
            <translation>À créer soi-même</translation>
        </message>
        <message>
            <source>adventCalendarStyle</source>
            <translation>Garniture</translation>
        </message>
        <message>
            <source>backside</source>
            <translation>Dos</translation>
        </message>
        <message>
            <source>calendarModel</source>
            <translation>Type de calendrier</translation>
        </message>
        <message>
            <source>coverPaper</source>
            <translation>Papier de couverture</translation>
        </message>
        <message>
            <source>embossingBox</source>
            <translation>Marquage</translation>
        </message>
        <message>
            <source>orderQuantity</source>
            <translation>Quantité</translation>
        </message>
        <message>
            <source>posterShape</source>
            <translation>Coins</translation>
        </message>
        <message>
            <source>size</source>
            <translation>Taille</translation>
        </message>
        <message>
            <source>advent-chocolate</source>
            <translation>Chocolat</translation>
        </message>
        <message>
            <source>advent-tea</source>
            <translation>Thé</translation>
        </message>
        <message>
            <source>with-barcode</source>
            <translation>Avec code-barres</translation>
        </message>
        <message>
            <source>blind</source>
            <translation>À sec</translation>
        </message>
        <message>
            <source>box-none</source>
            <translation>Sans marquage</translation>
        </message>
        <message>
            <source>box-text</source>
            <translation>Marquage de texte</translation>
        </message>
        <message>
            <source>brass-none</source>
            <translation>Sans support</translation>
        </message>
        <message>
            <source>coating-gloss</source>
            <translation>Finition brillante</translation>
        </message>
        <message>
            <source>coating-none</source>
            <translation>Sans finition</translation>
        </message>
        <message>
            <source>contentpaper-gloss</source>
            <translation>Brillant</translation>
        </message>
        <message>
            <source>contentpaper-matte</source>
            <translation>Mat</translation>
        </message>
        <message>
            <source>coverpaper-gloss</source>
            <translation>Brillant</translation>
        </message>
        <message>
            <source>coverpaper-matte</source>
            <translation>Mat</translation>
        </message>
        <message>
            <source>endleaf-black</source>
            <translation>Noir</translation>
        </message>
        <message>
            <source>endleaf-white</source>
            <translation>Blanc</translation>
        </message>
        <message>
            <source>envelope-kraft</source>
            <translation>Papier kraft</translation>
        </message>
        <message>
            <source>envelope-white</source>
            <translation>Blanc</translation>
        </message>
        <message>
            <source>frame-2cm</source>
            <translation>2 cm</translation>
        </message>
        <message>
            <source>frame-4cm</source>
            <translation>4 cm</translation>
        </message>
        <message>
            <source>frame-slim</source>
            <translation>Fin</translation>
        </message>
        <message>
            <source>glue</source>
            <translation>Collée</translation>
        </message>
        <message>
            <source>hooks</source>
            <translation>Crochets</translation>
        </message>
        <message>
            <source>linen-grey</source>
            <translation>Lin gris</translation>
        </message>
        <message>
            <source>model-year</source>
            <translation>Calendrier annuel</translation>
        </message>
        <message>
            <source>normal</source>
            <translation>Imprimé</translation>
        </message>
        <message>
            <source>quantity</source>
            <translation>Au choix dans le panier</translation>
        </message>
        <message>
            <source>rectangle</source>
            <translation>Droits</translation>
        </message>
        <message>
            <source>rounded</source>
            <translation>Arrondis</translation>
        </message>
        <message>
            <source>sans</source>
            <translation>Sans empattement</translation>
        </message>
        <message>
            <source>serif</source>
            <translation>Avec empattement</translation>
        </message>
        <message>
            <source>size-40x30</source>
            <translation>40 × 30 cm</translation>
        </message>
        <message>
            <source>staple</source>
            <translation>Agrafée</translation>
        </message>
        <message>
            <source>style-bottom-big</source>
            <translation>Grande grille en bas</translation>
        </message>
        <message>
            <source>style-bottom-short</source>
            <translation>Petite grille en bas</translation>
        </message>
        <message>
            <source>style-left-list</source>
            <translation>Liste à gauche</translation>
        </message>
        <message>
            <source>style-right-list</source>
            <translation>Liste à droite</translation>
        </message>
        <message>
            <source>style-none</source>
            <translation>Sans grille</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>RectPath</source>
            <translation>Rectangle</translation>
        </message>
        <message>
            <source> cm</source>
            <translation> cm</translation>
        </message>
        <message>
            <source> m</source>
            <translation> m</translation>
        </message>
        <message>
            <source> in</source>
            <translation> po</translation>
        </message>
        <message>
            <source> mm</source>
            <translation> mm</translation>
        </message>
        <message>
            <source>The File has not a valid format.</source>
            <translation>Le fichier n&apos;a pas un format valide.</translation>
        </message>
        <message>
            <source>File does not exists!</source>
            <translation>Le fichier n&apos;existe pas !</translation>
        </message>
        <message>
            <source>Invalid project structure!</source>
            <translation>Structure de projet non valide !</translation>
        </message>
        <message>
            <source>Can&apos;t upgrade old project structure!</source>
            <translation>L&apos;ancienne structure du projet ne peut pas être mise à jour !</translation>
        </message>
        <message>
            <source>This project was created with a newer version. Please update your Application!</source>
            <translation>Ce projet a été créé avec une version plus récente. Veuillez mettre à jour l&apos;application !</translation>
        </message>
        <message>
            <source>Cannot create a copy of the file: %1
%2</source>
            <translation>Impossible de créer une copie du fichier : %1
%2</translation>
        </message>
        <message>
            <source>The file is still in use.</source>
            <translation>Le fichier est encore utilisé.</translation>
        </message>
        <message>
            <source>The folder cannot be used for saving:
%1</source>
            <translation>Le dossier ne peut pas être utilisé pour l&apos;enregistrement :
%1</translation>
        </message>
        <message>
            <source>Cannot replace the existing file: %1
%2</source>
            <translation>Impossible de remplacer le fichier existant : %1
%2</translation>
        </message>
        <message>
            <source>Cannot create the file: %1
%2</source>
            <translation>Impossible de créer le fichier : %1
%2</translation>
        </message>
        <message>
            <source>The document has not a valid format.</source>
            <translation>Le document n&apos;a pas un format valide.</translation>
        </message>
        <message>
            <source>Old ThemePack can not be loaded.</source>
            <translation>Les anciens packs de thèmes ne peuvent pas être chargés.</translation>
        </message>
        <message>
            <source>%1 (ReadOnly)</source>
            <translation>%1 (lecture seule)</translation>
        </message>
        <message>
            <source>%1 *</source>
            <translation>%1 *</translation>
        </message>
        <message>
            <source>Swiss German</source>
            <translation>Suisse allemand</translation>
        </message>
        <message>
            <source>German</source>
            <translation>Allemand</translation>
        </message>
        <message>
            <source>English</source>
            <translation>Anglais</translation>
        </message>
        <message>
            <source>Italian</source>
            <translation>Italien</translation>
        </message>
        <message>
            <source>French</source>
            <translation>Français</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Aucune</translation>
        </message>
    </context>
    <context>
        <name>RecentProjectsManager</name>
        <message>
            <source>Search Source File</source>
            <translation>Rechercher le fichier source</translation>
        </message>
        <message>
            <source>The project is no longer available on disk! Would you like to search for it?</source>
            <translation>Le projet n&apos;est plus disponible sur le disque ! Voulez-vous le rechercher ?</translation>
        </message>
    </context>
    <context>
        <name>SaveImagesOptionNavigationPage</name>
        <message>
            <source>Export project photos</source>
            <translation>Exporter les photos du projet</translation>
        </message>
        <message>
            <source>export project photos description</source>
            <translation>Toutes les images utilisées dans ce projet sont rassemblées en copies dans un dossier.
Vous pouvez utiliser ce dossier avec votre projet sur un autre ordinateur.
Après l’enregistrement, les photos restent disponibles à leur emplacement d’origine.

ATTENTION : seules les images utilisées dans le projet sont exportées !</translation>
        </message>
        <message>
            <source>Add images as source after export</source>
            <translation>Utiliser les photos exportées comme source de mon projet</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Suivant</translation>
        </message>
        <message>
            <source>Choose album</source>
            <translation>Choisir un album</translation>
        </message>
        <message>
            <source>Please select a folder using the &apos;...&apos; button.</source>
            <translation>Veuillez choisir un dossier avec le bouton « ... ».</translation>
        </message>
        <message>
            <source>Please enter a valid folder path.</source>
            <translation>Veuillez indiquer un chemin de dossier valide.</translation>
        </message>
        <message>
            <source>The selected path is not a folder.</source>
            <translation>Le chemin choisi n’est pas un dossier.</translation>
        </message>
        <message>
            <source>The folder &quot;%1&quot; does not exist. Would you like to create it?</source>
            <translation>Le dossier « %1 » n’existe pas. Voulez-vous le créer ?</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>The folder could not be created. Please choose a different location.</source>
            <translation>Le dossier n’a pas pu être créé. Veuillez choisir un autre emplacement.</translation>
        </message>
    </context>
    <context>
        <name>SaveImagesProgressNavigationPage</name>
        <message>
            <source>The Export is finished!</source>
            <translation>L’export des photos est terminé !</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Fermer</translation>
        </message>
    </context>
    <context>
        <name>ThemePack</name>
        <message>
            <source>New ThemePack</source>
            <translation>Nouveau pack de thèmes</translation>
        </message>
    </context>
    <context>
        <name>UserDefault</name>
        <message>
            <source>Birthdays</source>
            <translation>Anniversaires</translation>
        </message>
        <message>
            <source>Events</source>
            <translation>Événements</translation>
        </message>
    </context>
    <context>
        <name>ChangeFormatOptionNavigationPage</name>
        <message>
            <source>Change Format</source>
            <translation>Changer de format</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Suivant</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Fermer</translation>
        </message>
    </context>
    <context>
        <name>ChangeFormatOptionWidgetOverlayWidget</name>
        <message>
            <source>Ein neues Projekt mit einem neuen Format</source>
            <translation>Changer la catégorie de produit et le format du projet existant</translation>
        </message>
        <message>
            <source>Bei der Anpassung des Formats wird eine Kopie des aktuellen Projekts erstellt.</source>
            <translation>1. Une copie de votre projet actuel est créée (le projet existant reste inchangé)
2. Choisissez une nouvelle catégorie et un nouveau format
3. Le nouveau projet est adapté à votre mise en page actuelle</translation>
        </message>
        <message>
            <source>Im Anschluss können sie das Format wählen in die das neue Projekt angepasst werden soll. Nach der automatischen Anpassungen sollten sie noch die Bildausschnitte bzw. die Platzierung der Elemente auf der Seite nach ihren Wünschen ändern.</source>
            <translation>REMARQUE : les cadres photo et texte et leur position doivent être vérifiés à la main dans le nouveau projet et ajustés si nécessaire. En changeant de catégorie, il peut être nécessaire de refaire la première et la dernière page du livre photo, car la page de départ varie selon la catégorie.</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Suivant</translation>
        </message>
    </context>
    <context>
        <name>ChangeFormatProgressNavigationPage</name>
        <message>
            <source>Cancel</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Ready</source>
            <translation>Terminé</translation>
        </message>
        <message>
            <source>Preparing...</source>
            <translation>Préparation des images...</translation>
        </message>
        <message>
            <source>Sheet: %1</source>
            <translation>Page : %1</translation>
        </message>
        <message>
            <source>Sheets: %1</source>
            <translation>Pages : %1</translation>
        </message>
        <message>
            <source>Canceled</source>
            <translation>Annulé</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Fermer</translation>
        </message>
        <message>
            <source>Error during rendering.</source>
            <translation>Une erreur est survenue lors de la conversion.</translation>
        </message>
        <message>
            <source>The Project could not be filled.</source>
            <translation>Le projet n’a pas pu être converti dans le nouveau format.</translation>
        </message>
        <message>
            <source>Make sure you have enough free disk space.</source>
            <translation>Vérifiez que l’espace disque libre est suffisant.</translation>
        </message>
        <message>
            <source>Canceling...</source>
            <translation>Annulation...</translation>
        </message>
    </context>
    <context>
        <name>FullScreenStartScreenNavigationPage</name>
        <message>
            <source>Next</source>
            <translation>Suivant</translation>
        </message>
    </context>
    <context>
        <name>SideBarToolBar</name>
        <message>
            <source>My Photos</source>
            <translation>Photos</translation>
        </message>
        <message>
            <source>Details</source>
            <translation>Options</translation>
        </message>
        <message>
            <source>Design</source>
            <translation>Design</translation>
        </message>
    </context>
    <context>
        <name>DrawingProjectWidgetSideBar</name>
        <message>
            <source>show design</source>
            <translation>Afficher le design</translation>
        </message>
        <message>
            <source>show my photos</source>
            <translation>Afficher les photos</translation>
        </message>
        <message>
            <source>show product details</source>
            <translation>Afficher les options</translation>
        </message>
        <message>
            <source>use preset effects</source>
            <translation>Utiliser des effets prédéfinis</translation>
        </message>
        <message>
            <source>create own effects</source>
            <translation>Créer ses propres effets</translation>
        </message>
    </context>
    <context>
        <name>ToolBar</name>
        <message>
            <source>UndoToolBar</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>RedoToolBar</source>
            <translation>Rétablir</translation>
        </message>
    </context>
    <context>
        <name>SheetWidget</name>
        <message>
            <source>Show my Fotos</source>
            <translation>Afficher mes photos</translation>
        </message>
    </context>
    <context>
        <name>ProductAttributeChangedDialog</name>
        <message>
            <source>Product Attributes Changed</source>
            <translation>Les caractéristiques du produit ont été modifiées</translation>
        </message>
        <message>
            <source>Due to Production Reasons some product Attributes have to be changed.</source>
            <translation>Notre gamme de produits a été ajustée. Certaines caractéristiques de votre produit ont donc pu changer. Vérifiez les informations de votre produit avant de commander.</translation>
        </message>
        <message>
            <source>Cut Countour</source>
            <translation>Forme de découpe</translation>
        </message>
        <message>
            <source>Max pagecount was set to %1</source>
            <translation>Nombre de pages maximal fixé à %1.</translation>
        </message>
        <message>
            <source>Confirm changes</source>
            <translation>Confirmer les modifications</translation>
        </message>
    </context>
    <context>
        <name>SignatureCoverPreviewOverlayWidget</name>
        <message>
            <source>signature preview description</source>
            <translation>Le livre photo Signature a un dos ouvert. La zone simulée entre la couverture avant et la couverture arrière du livre ne peut pas être personnalisée.</translation>
        </message>
    </context>
    <context>
        <name>AlbumCell</name>
        <message>
            <source>%1 image</source>
            <translation>%1 image</translation>
        </message>
        <message>
            <source>%1 images</source>
            <translation>%1 images</translation>
        </message>
        <message>
            <source>Unavailible</source>
            <translation>Indisponible</translation>
        </message>
        <message>
            <source>Not connected to Facebook</source>
            <translation>Non connecté à Facebook</translation>
        </message>
        <message>
            <source>Not connected to Instagram</source>
            <translation>Non connecté à Instagram</translation>
        </message>
        <message>
            <source>Not connected to Flickr</source>
            <translation>Non connecté à Flickr</translation>
        </message>
        <message>
            <source>Not connected to Google</source>
            <translation>Non connecté à Google</translation>
        </message>
        <message>
            <source>Facebook</source>
            <translation>Facebook</translation>
        </message>
        <message>
            <source>Local</source>
            <translation>Local</translation>
        </message>
        <message>
            <source>IPhoto Roll</source>
            <translation>Pellicule iPhoto</translation>
        </message>
        <message>
            <source>iPhoto Album</source>
            <translation>Album iPhoto</translation>
        </message>
        <message>
            <source>Aperture Album</source>
            <translation>Album Aperture</translation>
        </message>
        <message>
            <source>Instagram</source>
            <translation>Instagram</translation>
        </message>
        <message>
            <source>Dropbox</source>
            <translation>Dropbox</translation>
        </message>
        <message>
            <source>Flickr</source>
            <translation>Flickr</translation>
        </message>
        <message>
            <source>Photos Album</source>
            <translation>Album Photos</translation>
        </message>
        <message>
            <source>Google Photos</source>
            <translation>Google Photos</translation>
        </message>
        <message>
            <source>No Images</source>
            <translation>Aucune image</translation>
        </message>
        <message>
            <source>Remove Favorite</source>
            <translation>Supprimer le favori</translation>
        </message>
        <message>
            <source>Do you really want to remove %1 from your favourites?</source>
            <translation>Voulez-vous vraiment supprimer %1 de vos favoris ?</translation>
        </message>
    </context>
    <context>
        <name>AlbumNavigator</name>
        <message>
            <source>Favorites</source>
            <translation>Favoris</translation>
        </message>
        <message>
            <source>Instagram disabled</source>
            <translation>Instagram désactivé</translation>
        </message>
        <message>
            <source>Instagram is disabled</source>
            <translation>Instagram est désactivé</translation>
        </message>
        <message>
            <source>Flickr disabled</source>
            <translation>Flickr désactivé</translation>
        </message>
        <message>
            <source>Flickr is disabled</source>
            <translation>Flickr est désactivé</translation>
        </message>
        <message>
            <source>Choose album</source>
            <translation>Choisir un album</translation>
        </message>
        <message>
            <source>Choose Photolocation</source>
            <translation>Choisir l’emplacement des photos</translation>
        </message>
        <message>
            <source>back to image folder selection</source>
            <translation>retour à la sélection des dossiers d’images</translation>
        </message>
    </context>
    <context>
        <name>AlbumAddNavigator</name>
        <message>
            <source>Local file</source>
            <translation>Dossier local</translation>
        </message>
        <message>
            <source>iPhoto</source>
            <translation>iPhoto</translation>
        </message>
        <message>
            <source>Aperture</source>
            <translation>Aperture</translation>
        </message>
        <message>
            <source>Dropbox</source>
            <translation>Dropbox</translation>
        </message>
        <message>
            <source>Google</source>
            <translation>Google</translation>
        </message>
        <message>
            <source>Photos</source>
            <translation>Photos</translation>
        </message>
        <message>
            <source>Choose album</source>
            <translation>Choisir un album</translation>
        </message>
        <message>
            <source>Invalid Folder</source>
            <translation>Dossier non valide</translation>
        </message>
        <message>
            <source>The selected folder doesnt contain any images</source>
            <translation>Le dossier sélectionné ne contient aucune image</translation>
        </message>
        <message>
            <source>Image Sources</source>
            <translation>Sources d’images</translation>
        </message>
        <message>
            <source>Google Photos</source>
            <translation>Google Photos</translation>
        </message>
    </context>
    <context>
        <name>ImageDetailContentWidget</name>
        <message>
            <source>Error on load</source>
            <translation>Erreur de chargement</translation>
        </message>
        <message>
            <source>There was an error loading the image</source>
            <translation>Une erreur s&apos;est produite lors du chargement de l&apos;image</translation>
        </message>
    </context>
    <context>
        <name>GooglePhotosPickerWidget</name>
        <message>
            <source>Choose from Google Photos</source>
            <translation>Choisir dans Google Photos</translation>
        </message>
        <message>
            <source>Choose your photos from Google Photos to use in this application</source>
            <translation>Choisissez vos photos dans Google Photos pour les utiliser dans cette application</translation>
        </message>
        <message>
            <source>&lt;br&gt;Alternatively, scan the QR code with your phone to open the Google Photos Picker there.&lt;br&gt;</source>
            <translation>&lt;br&gt;Vous pouvez aussi scanner le code QR avec votre téléphone pour y ouvrir le sélecteur Google Photos.&lt;br&gt;</translation>
        </message>
        <message>
            <source>&lt;i&gt;Waiting for the Picker URL…&lt;/i&gt;</source>
            <translation>&lt;i&gt;En attente de l&apos;adresse du sélecteur…&lt;/i&gt;</translation>
        </message>
        <message>
            <source>&lt;br&gt;Click &lt;i&gt;Choose photos&lt;/i&gt; to open the Google Photos Picker. Select the photos you want and confirm your choice.&lt;br&gt;</source>
            <translation>&lt;br&gt;Cliquez sur &lt;i&gt;Choisir des photos&lt;/i&gt; pour ouvrir le sélecteur Google Photos. Sélectionnez les photos voulues et confirmez votre choix.&lt;br&gt;</translation>
        </message>
        <message>
            <source>Something went wrong while preparing the Google Photos Picker. Please try again.</source>
            <translation>Un problème est survenu lors de la préparation du sélecteur Google Photos. Veuillez réessayer.</translation>
        </message>
    </context>
    <context>
        <name>AlbumGroupTypeNavigator</name>
        <message>
            <source>iPhoto</source>
            <translation>iPhoto</translation>
        </message>
        <message>
            <source>Aperture</source>
            <translation>Aperture</translation>
        </message>
        <message>
            <source>Photos</source>
            <translation>Photos</translation>
        </message>
        <message>
            <source>No Iphoto Albums or Rolls availible.</source>
            <translation>Aucun album ni pellicule iPhoto disponible.</translation>
        </message>
        <message>
            <source>No Aperture Albums availible.</source>
            <translation>Aucun album Aperture disponible.</translation>
        </message>
        <message>
            <source>No Photos Albums availible.</source>
            <translation>Aucun album Photos disponible.</translation>
        </message>
        <message>
            <source>No Drobox Folders with images availible.</source>
            <translation>Aucun dossier Dropbox contenant des images.</translation>
        </message>
    </context>
    <context>
        <name>AlbumContentGridNavigator</name>
        <message>
            <source>You have not defined any favorite images.</source>
            <translation>Vous n’avez défini aucune image favorite.</translation>
        </message>
        <message>
            <source>There are no images in the selected folder</source>
            <translation>Le dossier sélectionné ne contient aucune image</translation>
        </message>
        <message>
            <source>There are no images for the selected filter</source>
            <translation>Aucune image pour le filtre sélectionné</translation>
        </message>
    </context>
    <context>
        <name>AlbumContentGridTitleBar</name>
        <message>
            <source>show filter options</source>
            <translation>afficher les options de filtre</translation>
        </message>
        <message>
            <source>show sort options</source>
            <translation>afficher les options de tri</translation>
        </message>
        <message>
            <source>show more options</source>
            <translation>afficher plus d’options</translation>
        </message>
        <message>
            <source>Image Fill</source>
            <translation>Remplissage d’images</translation>
        </message>
        <message>
            <source>add all images</source>
            <translation>ajouter toutes les images</translation>
        </message>
        <message>
            <source>Choose new from Google Photos</source>
            <translation>Choisir de nouvelles photos dans Google Photos</translation>
        </message>
        <message>
            <source>Replace your current selection with new photos from Google Photos</source>
            <translation>Remplace votre sélection actuelle par de nouvelles photos de Google Photos</translation>
        </message>
        <message>
            <source>All</source>
            <translation>Toutes</translation>
        </message>
        <message>
            <source>Favorites</source>
            <translation>Favoris</translation>
        </message>
        <message>
            <source>Square</source>
            <translation>Carré</translation>
        </message>
        <message>
            <source>Portrait</source>
            <translation>Portrait</translation>
        </message>
        <message>
            <source>Landscape</source>
            <translation>Paysage</translation>
        </message>
        <message>
            <source>Used</source>
            <translation>Utilisées</translation>
        </message>
        <message>
            <source>Unused</source>
            <translation>Non utilisées</translation>
        </message>
        <message>
            <source>CreationDate %1</source>
            <translation>Date de création %1</translation>
        </message>
        <message>
            <source>desc</source>
            <translation>décroissant</translation>
        </message>
        <message>
            <source>asc</source>
            <translation>croissant</translation>
        </message>
        <message>
            <source>Name %1</source>
            <translation>Nom %1</translation>
        </message>
        <message>
            <source>PhotosApp</source>
            <translation>App Photos</translation>
        </message>
        <message>
            <source>Show Folder name</source>
            <translation>Afficher le nom du dossier</translation>
        </message>
        <message>
            <source>Show File Names</source>
            <translation>Afficher les noms de fichiers</translation>
        </message>
        <message>
            <source>refresh list</source>
            <translation>actualiser la liste</translation>
        </message>
        <message>
            <source>reset favorites</source>
            <translation>réinitialiser les favoris</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>Image Fill can only be used with placeholders.</source>
            <translation>Le remplissage d’images ne fonctionne qu’avec des emplacements.</translation>
        </message>
    </context>
    <context>
        <name>FacebookLoginWidget</name>
        <message>
            <source>Error</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>An Error occured. Please try again!</source>
            <translation>Une erreur est survenue. Veuillez réessayer !</translation>
        </message>
    </context>
    <context>
        <name>GooglePhotosLoginWidget</name>
        <message>
            <source>Callback received. Feel free to close this page</source>
            <translation>Réponse reçue. Vous pouvez fermer cette page</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Erreur</translation>
        </message>
        <message>
            <source>An Error occured. Please try again!</source>
            <translation>Une erreur est survenue. Veuillez réessayer !</translation>
        </message>
    </context>
    <context>
        <name>General</name>
        <message>
            <source>Pages %1</source>
            <translation>Pages %1</translation>
        </message>
        <message>
            <source>Page %1</source>
            <translation>Page %1</translation>
        </message>
    </context>
    <context>
        <name>StartScreenWebviewPage</name>
        <message>
            <source>Achtung: Die neu ausgewählte Produkt-Kategorie lässt nicht gleich viele Seiten zu wie Ihr aktuelles Projekt! Wenn Sie die Kopie erstellen, werden am Buchende Seiten weggelassen.</source>
            <translation>Attention : la catégorie de produit choisie n'accepte pas autant de pages que votre projet actuel ! Si vous créez la copie, des pages seront supprimées à la fin du livre.</translation>
        </message>
        <message>
            <source>Achtung: Die neu ausgewählte Produkt-Kategorie muss mehr Seiten aufweisen als Ihr aktuelles Projekt beinhaltet! Wenn Sie die Kopie erstellen, werden am Buchende automatisch leere Seiten hinzugefügt, die Sie neu gestalten können.</source>
            <translation>Attention : la catégorie de produit choisie exige plus de pages que n'en contient votre projet actuel ! Si vous créez la copie, des pages vides que vous pourrez concevoir seront ajoutées automatiquement à la fin du livre.</translation>
        </message>
        <message>
            <source>Jetzt gestalten</source>
            <translation>Créer maintenant</translation>
        </message>
        <message>
            <source>Optionen ändern</source>
            <translation>Modifier les options</translation>
        </message>
        <message>
            <source>giftboxes</source>
            <translation>Album photo avec coffret cadeau</translation>
        </message>
        <message>
            <source>Show Projects</source>
            <translation>Mes projets</translation>
        </message>
        <message>
            <source>+%2 per Page</source>
            <translation>+%2 par page</translation>
        </message>
    </context>
    <context>
        <name>PdfCreationNavigationPage</name>
        <message>
            <source>Cancel</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>Your Preview PDF will be created...</source>
            <translation>Votre PDF d&apos;aperçu est en cours de création...</translation>
        </message>
        <message>
            <source>Your project is being prepared for ordering...</source>
            <translation>Votre projet est en cours de préparation pour la commande...</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Fermer</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Suivant</translation>
        </message>
        <message>
            <source>Preparing...</source>
            <translation>Préparation...</translation>
        </message>
        <message>
            <source>Canceling...</source>
            <translation>Annulation...</translation>
        </message>
        <message>
            <source>Canceled</source>
            <translation>Annulé</translation>
        </message>
        <message>
            <source>Your Preview PDF has been saved successfully.</source>
            <translation>Votre PDF d&apos;aperçu a été enregistré avec succès.</translation>
        </message>
        <message>
            <source>Progress %1%</source>
            <translation>Progression %1%</translation>
        </message>
        <message>
            <source>An error occurred while creating the Preview PDF.</source>
            <translation>Une erreur s&apos;est produite lors de la création du PDF d&apos;aperçu.</translation>
        </message>
        <message>
            <source>An error occurred while creating the order file.</source>
            <translation>Une erreur s&apos;est produite lors de la création du fichier de commande.</translation>
        </message>
        <message>
            <source>Make sure you have enough free disk space.</source>
            <translation>Assurez-vous de disposer de suffisamment d&apos;espace disque libre.</translation>
        </message>
        <message>
            <source>Please restart the Software.</source>
            <translation>Veuillez redémarrer le logiciel.</translation>
        </message>
        <message>
            <source>Your shopping cart will remain unaffected.</source>
            <translation>Votre panier ne sera pas affecté.</translation>
        </message>
    </context>
    <context>
        <name>CartOrder</name>
        <message>
            <source>Unable to load cart</source>
            <translation>Impossible de charger le panier</translation>
        </message>
        <message>
            <source>Your cart could not be restored</source>
            <translation>Votre panier n&apos;a pas pu être restauré</translation>
        </message>
        <message>
            <source>Unable to save Cart</source>
            <translation>Impossible d&apos;enregistrer le panier</translation>
        </message>
        <message>
            <source>The cart could not be saved. Please check available diskspace and Write permissions in folder %1</source>
            <translation>Le panier n&apos;a pas pu être enregistré. Veuillez vérifier l&apos;espace disque disponible et les droits d&apos;écriture dans le dossier %1</translation>
        </message>
    </context>
    <context>
        <name>CartItem</name>
        <message>
            <source>unit price: %1</source>
            <translation>prix unitaire : %1</translation>
        </message>
    </context>
    <context>
        <name>AdditionalOptionsNavigationPage</name>
        <message>
            <source>Yes I want a giftbox.</source>
            <translation>Oui, je souhaite un coffret cadeau.</translation>
        </message>
        <message>
            <source>So you want a giftbox ?</source>
            <translation>Souhaitez-vous un coffret cadeau ?</translation>
        </message>
        <message>
            <source>Die exklusive Geschenkverpackung zum Fotobuch.</source>
            <translation>L&apos;emballage cadeau exclusif pour le livre photo.</translation>
        </message>
        <message>
            <source>Karton, mit einem eleganten schwarzen Papier kaschiert und Satinband. Grösse: 240 x 306 x 35 mm.</source>
            <translation>Carton recouvert d&apos;un élégant papier noir, avec ruban satiné. Taille : 240 x 306 x 35 mm.</translation>
        </message>
        <message>
            <source>Ein ebenfalls schwarzes Satinband erleichtert das Entnehmen des Buches aus der Box.</source>
            <translation>Un ruban satiné noir facilite la sortie du livre de la boîte.</translation>
        </message>
        <message>
            <source>Giftbox</source>
            <translation>Coffret cadeau</translation>
        </message>
    </context>
    <context>
        <name>CartItemWidget</name>
        <message>
            <source>added at %1 to the cart</source>
            <translation>ajouté au panier le %1</translation>
        </message>
        <message>
            <source>total:</source>
            <translation>total :</translation>
        </message>
        <message>
            <source>%1.</source>
            <translation>%1.</translation>
        </message>
        <message>
            <source>Copies:</source>
            <translation>Exemplaires :</translation>
        </message>
        <message>
            <source>Producttitle:</source>
            <translation>Titre du produit :</translation>
        </message>
        <message>
            <source>Format:</source>
            <translation>Format :</translation>
        </message>
        <message>
            <source>%1 pages</source>
            <translation>%1 pages</translation>
        </message>
        <message>
            <source>Pagecount:</source>
            <translation>Nombre de pages :</translation>
        </message>
        <message>
            <source>No</source>
            <translation>Non</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>Oui</translation>
        </message>
        <message>
            <source>remove position</source>
            <translation>supprimer la position</translation>
        </message>
        <message>
            <source>Do you want to delete the position %1 from the cart?</source>
            <translation>Voulez-vous supprimer la position %1 du panier ?</translation>
        </message>
    </context>
    <context>
        <name>CartOrderTotalsWidget</name>
        <message>
            <source>Discounts will be considered on checkout.</source>
            <translation>Les remises seront prises en compte lors du paiement.</translation>
        </message>
        <message>
            <source>Total:</source>
            <translation>Total :</translation>
        </message>
    </context>
    <context>
        <name>CartViewNavigationPage</name>
        <message>
            <source>Your shopping cart is empty.</source>
            <translation>Votre panier est vide.</translation>
        </message>
        <message>
            <source>Start Data Transfer</source>
            <translation>Démarrer le transfert</translation>
        </message>
        <message>
            <source>Upload List</source>
            <translation>Liste d&apos;envoi</translation>
        </message>
        <message>
            <source>Empty List</source>
            <translation>Vider la liste</translation>
        </message>
        <message>
            <source>remove all positions</source>
            <translation>supprimer toutes les positions</translation>
        </message>
        <message>
            <source>Do you want to delete all the positions from the cart?</source>
            <translation>Voulez-vous supprimer toutes les positions du panier ?</translation>
        </message>
        <message>
            <source>Server Maintenance</source>
            <translation>Maintenance du serveur</translation>
        </message>
        <message>
            <source>Server Maintenance is active. Please try again later.</source>
            <translation>Le serveur est en maintenance. Veuillez réessayer plus tard.</translation>
        </message>
    </context>
    <context>
        <name>CheckCartNavigationPage</name>
        <message>
            <source>Close</source>
            <translation>Fermer</translation>
        </message>
        <message>
            <source>Check Online Cart</source>
            <translation>Vérification du panier en ligne</translation>
        </message>
    </context>
    <context>
        <name>IssueLabel</name>
        <message>
            <source>Please click on the Label to get to the Page causes the Error</source>
            <translation>Cliquez sur l&apos;entrée pour aller à la page concernée</translation>
        </message>
    </context>
    <context>
        <name>IssueNavigationPage</name>
        <message>
            <source>Your project has Errors. A project with errors cant be ordered. Please go back to your project and correct the errors.</source>
            <translation>Votre projet contient des erreurs. Un projet avec des erreurs ne peut pas être commandé. Veuillez corriger les erreurs.</translation>
        </message>
        <message>
            <source>A Warning descripes some minor issues. They can be ignored if you want to.</source>
            <translation>Un avertissement décrit des problèmes mineurs. Vous pouvez les ignorer.</translation>
        </message>
        <message>
            <source>Return to project</source>
            <translation>Retour au projet</translation>
        </message>
        <message>
            <source>I have checked the project for possible errors and i want to order it.</source>
            <translation>J&apos;ai vérifié le projet et je souhaite le commander.</translation>
        </message>
        <message>
            <source>Add to cart</source>
            <translation>Ajouter au panier</translation>
        </message>
        <message>
            <source>Error report</source>
            <translation>Rapport d&apos;erreurs</translation>
        </message>
    </context>
    <context>
        <name>OrderConfirmationNavigationPage</name>
        <message>
            <source>Upload successfull</source>
            <translation>Envoi réussi</translation>
        </message>
        <message>
            <source>Your order was uploaded successfully to %1. You will receive an order confirmation shortly per E-Mail.</source>
            <translation>Votre commande a été envoyée à %1. Vous recevrez bientôt une confirmation par e-mail.</translation>
        </message>
        <message>
            <source>With clicking on the Button the cart will open in you standard browser.</source>
            <translation>Un clic sur le bouton ouvre le panier dans votre navigateur.</translation>
        </message>
        <message>
            <source>Open Online-Cart</source>
            <translation>Ouvrir le panier en ligne</translation>
        </message>
        <message>
            <source>Order confirmation</source>
            <translation>Confirmation de commande</translation>
        </message>
        <message>
            <source>Payment error</source>
            <translation>Erreur de paiement</translation>
        </message>
        <message>
            <source>Unable to open Browser for your order.</source>
            <translation>Impossible d&apos;ouvrir le navigateur pour votre commande.</translation>
        </message>
    </context>
    <context>
        <name>PdfCreationOptionNavigationPage</name>
        <message>
            <source>I already optimzed my images. Please do not touch these.</source>
            <translation>J&apos;ai déjà optimisé mes images. Merci de ne pas les modifier.</translation>
        </message>
        <message>
            <source>Your images will be automatically optimzed by data transfer.</source>
            <translation>Vos images seront optimisées automatiquement lors du transfert.</translation>
        </message>
        <message>
            <source>Please disable optimization only when... %1.</source>
            <translation>Ne désactivez l&apos;optimisation que si... %1.</translation>
        </message>
        <message>
            <source>contrast and brightness will be adjusted by 12%</source>
            <translation>le contraste et la luminosité seront ajustés de 12 %</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Suivant</translation>
        </message>
        <message>
            <source>Image Optimization</source>
            <translation>Optimisation des images</translation>
        </message>
        <message>
            <source>Images</source>
            <translation>Images</translation>
        </message>
        <message>
            <source>Your Images will NOT be optimzed. Do you want to proceed?</source>
            <translation>Vos images ne seront PAS optimisées. Voulez-vous continuer ?</translation>
        </message>
        <message>
            <source>Your Images will be optimzed. Do you want to proceed?</source>
            <translation>Vos images seront optimisées. Voulez-vous continuer ?</translation>
        </message>
    </context>
    <context>
        <name>PrestaHandler</name>
        <message>
            <source>An API error accoured. Please try again later</source>
            <translation>Une erreur de l&apos;interface s&apos;est produite. Veuillez réessayer plus tard</translation>
        </message>
        <message>
            <source>Prepare Uploadlist...</source>
            <translation>Préparation de la liste d&apos;envoi...</translation>
        </message>
        <message>
            <source>Prepare Project %1 of %2...</source>
            <translation>Préparation du projet %1 sur %2...</translation>
        </message>
    </context>
    <context>
        <name>SharedProjectOptionNavigationPage</name>
        <message>
            <source>Add my project (free of charge)</source>
            <translation>Ajouter mon projet (gratuit)</translation>
        </message>
        <message>
            <source>Share my project</source>
            <translation>Partager mon projet</translation>
        </message>
        <message>
            <source>With «Share my project» you can make your photo book available for people in your environment orderable. We generate a link and you can send it to any person who is interested in your book.</source>
            <translation>Avec «Partager mon projet», vous rendez votre livre photo commandable par votre entourage. Nous créons un lien que vous pouvez envoyer à toute personne intéressée.</translation>
        </message>
        <message>
            <source>Learn more</source>
            <translation>En savoir plus</translation>
        </message>
    </context>
    <context>
        <name>TransferProgressWidget</name>
        <message>
            <source>Transfer Project Data to Online Cart</source>
            <translation>Transférer les données du projet vers le panier en ligne</translation>
        </message>
        <message>
            <source>This Progress takes a while. Do not urn off your machine and connect your notebook to power supply</source>
            <translation>Cette opération prend du temps. N&apos;éteignez pas votre ordinateur et branchez votre portable sur le secteur</translation>
        </message>
        <message>
            <source>Your Data is ready for upload. Please notice that address and payment data has moved to online cart. After Upload your will be redirected to the shopping cart</source>
            <translation>Vos données sont prêtes à être envoyées. L&apos;adresse et le paiement se saisissent dans le panier en ligne. Après l&apos;envoi, vous serez redirigé vers le panier</translation>
        </message>
    </context>
    <context>
        <name>UploadNavigationPage</name>
        <message>
            <source>Start upload</source>
            <translation>Démarrer l&apos;envoi</translation>
        </message>
        <message>
            <source>Upload</source>
            <translation>Envoi</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>Avertissement</translation>
        </message>
        <message>
            <source>Upload is in progress. You can not go back.</source>
            <translation>L&apos;envoi est en cours. Vous ne pouvez pas revenir en arrière.</translation>
        </message>
        <message>
            <source>Prepare upload...</source>
            <translation>Préparation de l&apos;envoi...</translation>
        </message>
        <message>
            <source>Upload failed!</source>
            <translation>Échec de l&apos;envoi !</translation>
        </message>
        <message>
            <source>Upload completed successfully.</source>
            <translation>Envoi terminé avec succès.</translation>
        </message>
        <message>
            <source>Upload not started.</source>
            <translation>Envoi non démarré.</translation>
        </message>
        <message>
            <source>Finalize upload...</source>
            <translation>Finalisation de l&apos;envoi...</translation>
        </message>
        <message>
            <source>Verifying...</source>
            <translation>Vérification...</translation>
        </message>
        <message>
            <source>Your Project Data is being transfered: %1 % (%2)</source>
            <translation>Transfert des données du projet : %1 % (%2)</translation>
        </message>
        <message>
            <source>Your Project Data is being transfered.</source>
            <translation>Les données de votre projet sont en cours de transfert.</translation>
        </message>
        <message>
            <source>An Error occoured while uploading your order. Please try again later.</source>
            <translation>Une erreur s&apos;est produite lors de l&apos;envoi de votre commande. Veuillez réessayer plus tard.</translation>
        </message>
    </context>
    <context>
        <name>WizardNavigationPage</name>
        <message>
            <source>Next</source>
            <translation>Suivant</translation>
        </message>
    </context>
    <context>
        <name>UpdateAvailableOverlayWidget</name>
        <message>
            <source>Update available</source>
            <translation>Mise à jour disponible</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Fermer</translation>
        </message>
        <message>
            <source>Install Update</source>
            <translation>Installer la mise à jour maintenant</translation>
        </message>
        <message>
            <source>There is an update available. You will get notified.</source>
            <translation>Une mise à jour est disponible et se télécharge automatiquement. Une fois le téléchargement terminé, il vous sera proposé de l’installer.</translation>
        </message>
        <message>
            <source>No Update available</source>
            <translation>Aucune mise à jour disponible</translation>
        </message>
        <message>
            <source>%1 %2 is currently the newest version available.</source>
            <translation>%1 %2 est la version actuelle.</translation>
        </message>
        <message>
            <source>Checking for new Update. Please be patient.</source>
            <translation>Recherche d’une nouvelle version en cours.</translation>
        </message>
        <message>
            <source>Downloading Update...</source>
            <translation>Téléchargement de la mise à jour...</translation>
        </message>
        <message>
            <source>Verifying Update</source>
            <translation>Vérification de la mise à jour</translation>
        </message>
        <message>
            <source>Extracting Update</source>
            <translation>Préparation de l’installation</translation>
        </message>
        <message>
            <source>Extracting Finished</source>
            <translation>La mise à jour est prête à être installée. Cliquez sur « Installer la mise à jour » pour redémarrer le logiciel et l’installer. Vous pouvez d’abord enregistrer vos projets.</translation>
        </message>
        <message>
            <source>Install later</source>
            <translation>Installer plus tard</translation>
        </message>
        <message>
            <source>Installing Update</source>
            <translation>Installation de la mise à jour</translation>
        </message>
        <message>
            <source>Update successfull</source>
            <translation>Mise à jour réussie</translation>
        </message>
        <message>
            <source>Update success description</source>
            <translation>La mise à jour a bien été installée. Veuillez redémarrer le logiciel pour terminer.</translation>
        </message>
        <message>
            <source>Restart software</source>
            <translation>Redémarrer l’application</translation>
        </message>
        <message>
            <source>Update failed</source>
            <translation>Échec de la mise à jour</translation>
        </message>
        <message>
            <source>Udpate failed description</source>
            <translation>La mise à jour n’a pas pu être installée. Une nouvelle tentative aura lieu au prochain démarrage du logiciel. Si l’erreur se répète, veuillez contacter le service client (%1).</translation>
        </message>
    </context>
    <context>
        <name>StartScreenAutoFillPage</name>
        <message>
            <source>StartScreenAutoFillPageTitle</source>
            <translation>Votre projet est en cours de création...</translation>
        </message>
        <message>
            <source>Ready</source>
            <translation>Terminer</translation>
        </message>
        <message>
            <source>Back to product selection</source>
            <translation>Retour au choix du produit</translation>
        </message>
    </context>
    <context>
        <name>ImagePickerOverlayWidget</name>
        <message>
            <source>to the editor</source>
            <translation>Suivant</translation>
        </message>
        <message>
            <source>back to image picker</source>
            <translation>Retour</translation>
        </message>
        <message>
            <source>%1 of %2 images selected</source>
            <translation>%1 images sur %2 sélectionnées</translation>
        </message>
        <message>
            <source>You have not choosen the required images for this product.</source>
            <translation>Vous n&apos;avez pas choisi le nombre d&apos;images requis pour ce produit.</translation>
        </message>
    </context>
    <context>
        <name>ImagePickerWidget</name>
        <message>
            <source>%1 Images are choosen</source>
            <translation>%1 images sont choisies</translation>
        </message>
        <message>
            <source>The maximum is reached</source>
            <translation>Le maximum est atteint</translation>
        </message>
        <message>
            <source>Apply</source>
            <translation>Appliquer</translation>
        </message>
    </context>
</TS>
